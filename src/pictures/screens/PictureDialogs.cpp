/*
 * Holds three modal dialogs that return their results through the session's exchange record, not
 * through return values. A caller runs exec() and then reads session().dialogResult() and the
 * exchange fields. frmPicturebadge checks a new badge and refuses one the register already holds.
 * frmFotoMenu stores the index of the action chosen. frmPreview browses places and folders,
 * previews picture files, and stores the full path of a file that decodes.
 */
#include "pictures/screens/PictureDialogs.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "pictures/core/PictureStore.h"
#include "pigeons/screens/FormParts.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace avola {

frmPicturebadge::frmPicturebadge(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmPicturebadge"));
    setWindowTitle(Text(1146, "PICTURE CONTROL CENTER"));
    m_land = MakeField(session, QStringLiteral("/> /NS "), 2, "txtLand", this);
    m_jaar = MakeField(session, QStringLiteral("/N "), 2, "txtJaar", this);
    // The field lengths 2, 2 and 20 match the country, year and number lengths that
    // BadgeFromPictureName accepts.
    m_ring = MakeField(session, QStringLiteral("/> "), 20, "txtRing", this);
    m_land->setFixedWidth(44);
    m_jaar->setFixedWidth(36);
    m_ring->setMinimumWidth(180);
    auto* add = MakeButton(Text(4112, "Add [F10]"), "cmdAdd", this);
    auto* cancel = MakeButton(Text(4113, "Cancel [ESC]"), "cmdCancel", this);
    // The buttons take no focus, so the cursor stays in the fields; F10 and Escape reach them
    // through the key table.
    for (auto* b : {add, cancel}) b->setFocusPolicy(Qt::NoFocus);
    connect(add, &QPushButton::clicked, this, &frmPicturebadge::add);
    connect(cancel, &QPushButton::clicked, this, &frmPicturebadge::reject);

    auto* badge = new QHBoxLayout;
    badge->addWidget(MakeLabel(Text(4111, "Badge "), "lblBadge", this));
    badge->addWidget(m_land);
    badge->addWidget(m_jaar);
    badge->addWidget(m_ring, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(badge);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_F10, add}, {Qt::Key_Escape, cancel}});
    m_land->setFocus();
}

void frmPicturebadge::add()
{
    const QString land = m_land->text().trimmed();
    const QString jaar = m_jaar->text().trimmed();
    const QString ring = m_ring->text().trimmed();
    // Country and number together must not be empty, but either one alone is enough; the year
    // always needs exactly two characters.
    if (land.isEmpty() && ring.isEmpty()) {
        ShowMessage(Text(2040, "You need to fill in at least 1 field !"), MsgExclamation, ManagementTitle());
        m_land->setFocus();
        return;
    }
    if (jaar.size() != 2) {
        ShowMessage(Text(2041, "You need to fill in the year in two digits !"), MsgExclamation, ManagementTitle());
        m_jaar->setFocus();
        return;
    }
    // Looks for the trimmed parts as they will be stored, so an exact match is refused and the
    // user is sent to the update action.
    if (PictureStore(session().db()).find(Badge{land, jaar, ring})) {
        ShowMessage(TwoPartMessage(Text(2042, "This badge is already present in the database !"),
                                   Text(2043, "Use [UPDATE PICTURE] to change the picture ...")),
                    MsgExclamation, ManagementTitle());
        return;
    }
    // The badge is handed back only after every check has passed; accept() is what marks the
    // dialog as confirmed.
    Exchange& x = session().exchange();
    x.Country = land;
    x.Year = jaar;
    x.Badge = ring;
    accept();
}

frmFotoMenu::frmFotoMenu(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmFotoMenu"));
    setWindowTitle(Text(1146, "PICTURE CONTROL CENTER"));
    auto* layout = new QVBoxLayout(this);
    KeyTable keys;
    // The order of the entries must match frmFotoMenu::Choice, because each button passes its
    // index i to choose.
    const std::pair<QString, int> entries[] = {{Text(4114, "Manual Update [F1]"), Qt::Key_F1},
                                               {Text(4115, "Synchronize Picture Directory [F2]"), Qt::Key_F2},
                                               {Text(4116, "Clear Picture [F3]"), Qt::Key_F3},
                                               {Text(4117, "Remove Picture [F4]"), Qt::Key_F4}};
    const char* names[] = {"cmdManual", "cmdSynchronize", "cmdClear", "cmdRemove"};
    for (int i = 0; i < 4; ++i) {
        auto* b = MakeButton(entries[i].first, names[i], this);
        b->setMinimumWidth(300);
        connect(b, &QPushButton::clicked, this, [this, i] { choose(i); });
        layout->addWidget(b);
        keys.push_back({entries[i].second, b});
        // Besides the keys, the arrows and Enter choose: the focus starts on the first choice.
        if (i == 0) b->setFocus();
    }
    auto* cancel = MakeButton(Text(4113, "Cancel [ESC]"), "cmdCancel", this);
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, this, &frmFotoMenu::reject);
    layout->addWidget(cancel);
    keys.push_back({Qt::Key_Escape, cancel});
    setKeyTable(keys);
}

void frmFotoMenu::choose(int choice)
{
    // Choice and Value both receive the index; PictureScreen reads Choice.
    session().exchange().Choice = choice;
    session().exchange().Value = choice;
    accept();
}

frmPreview::frmPreview(Session& session, const QString& startFolder, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(Text(1146, "PICTURE CONTROL CENTER"));
    resize(900, 560);
    m_places = new QComboBox(this);
    m_places->setObjectName(QStringLiteral("cboDrive"));
    // The places a picture may come from: the home folder and every mounted volume.
    m_places->addItem(QDir::toNativeSeparators(QDir::homePath()), QDir::homePath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && m_places->findData(volume.rootPath()) < 0)
            m_places->addItem(QDir::toNativeSeparators(volume.rootPath()), volume.rootPath());

    m_folders = new QFileSystemModel(this);
    // The tree lists folders only; the pictures of the folder chosen appear in the second model.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QDir::rootPath());
    m_folderView = new QTreeView(this);
    m_folderView->setObjectName(QStringLiteral("dirFolders"));
    m_folderView->setModel(m_folders);
    // Only the name column stays visible.
    for (int c = 1; c < m_folders->columnCount(); ++c) m_folderView->hideColumn(c);
    m_folderView->setHeaderHidden(true);

    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    m_files->setNameFilters({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                             QStringLiteral("*.gif"), QStringLiteral("*.bmp")});
    // With disabling turned off, files that do not match the filters are hidden rather than greyed
    // out.
    m_files->setNameFilterDisables(false);
    m_fileView = new QListView(this);
    m_fileView->setObjectName(QStringLiteral("filFiles"));
    m_fileView->setModel(m_files);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("imgPreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumSize(260, 260);
    m_preview->setFrameShape(QFrame::StyledPanel);

    m_select = MakeButton(Text(4118, "Select [F10]"), "cmdSelect", this);
    auto* cancel = MakeButton(Text(4113, "Cancel [ESC]"), "cmdCancel", this);
    for (auto* b : {m_select, cancel}) b->setFocusPolicy(Qt::NoFocus);
    connect(m_select, &QPushButton::clicked, this, &frmPreview::select);
    connect(cancel, &QPushButton::clicked, this, &frmPreview::reject);

    // The place box, the folder tree and the start folder all lead to openFolder, so the file list
    // and the selection are reset the same way each time.
    connect(m_places, &QComboBox::activated, this, [this] { openFolder(m_places->currentData().toString()); });
    connect(m_folderView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid()) openFolder(m_folders->filePath(index));
            });
    connect(m_fileView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (index.isValid()) chooseFile(m_files->fileName(index));
    });

    auto* lists = new QVBoxLayout;
    lists->addWidget(MakeLabel(Text(4140, "Folders"), "lblFolders", this));
    lists->addWidget(m_places);
    lists->addWidget(m_folderView, 2);
    lists->addWidget(MakeLabel(Text(4141, "Pictures"), "lblFiles", this));
    lists->addWidget(m_fileView, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(lists, 1);
    top->addWidget(m_preview, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_select);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_F10, m_select}, {Qt::Key_Escape, cancel}});

    // Falls back to the home folder when the picture folder does not exist.
    openFolder(QDir(startFolder).exists() ? startFolder : QDir::homePath());
    m_folderView->setFocus();
}

void frmPreview::openFolder(const QString& folder)
{
    // This guard also stops a loop: setCurrentIndex below fires currentChanged on the tree, which
    // calls openFolder again with the same path.
    if (QDir::cleanPath(folder) == m_folder) return;
    m_folder = QDir::cleanPath(folder);
    // A new folder drops the earlier choice, and Select stays off until a readable picture is
    // clicked.
    m_file.clear();
    m_preview->clear();
    m_select->setEnabled(false);
    const QModelIndex at = m_folders->index(m_folder);
    m_folderView->setCurrentIndex(at);
    m_folderView->scrollTo(at);
    m_fileView->setRootIndex(m_files->setRootPath(m_folder));
}

void frmPreview::chooseFile(const QString& fileName)
{
    const QString path = QDir(m_folder).filePath(fileName);
    QImageReader reader(path);
    // Applies the image's own orientation data, so a rotated photo previews upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // Only a file that decodes counts as chosen; an unreadable file clears the choice and the
    // preview.
    m_file = image.isNull() ? QString() : fileName;
    m_select->setEnabled(!m_file.isEmpty());
    // The image is scaled to the label's current size with its aspect ratio kept.
    m_preview->setPixmap(image.isNull() ? QPixmap()
                                        : QPixmap::fromImage(image.scaled(m_preview->size(), Qt::KeepAspectRatio,
                                                                          Qt::SmoothTransformation)));
}

void frmPreview::select()
{
    // Nothing happens while no readable file is chosen.
    if (m_file.isEmpty()) return;
    // The full path is joined from the open folder and the chosen file's name.
    session().exchange().Value = QDir(m_folder).filePath(m_file);
    accept();
}

}  // namespace avola
