/*
 * Shows the picture register: a grid of Foto rows, and beside it the current row's picture with
 * the pigeon that has the same badge. m_rows holds the rows, and the grid model reads its cells
 * from m_rows; reload rereads both after every change and selects a row again by its key. New
 * Picture adds a row, then runs the same menu as Update Picture; runChoice sends the choice to
 * attaching a file, importing a folder, clearing or removing. chooseFile and chooseFolder are
 * replaceable members that supply the paths. m_pigeon is filled by showCurrent and used when
 * printing.
 */
#include "pictures/screens/PictureScreen.h"

#include "app/core/Dates.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MessageBox.h"
#include "pictures/core/PictureReport.h"
#include "pictures/screens/PictureDialogs.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintOutcome.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

PictureScreen::PictureScreen(Session& session, MainFrame& frame) : Screen(session, frame), m_store(session.db())
{
    setObjectName(QStringLiteral("frmPicture"));
    // Columns 0, 1 and 2 are country, year and number, as mapped in reload.
    m_model = new GridModel({QStringLiteral("Ctry"), QStringLiteral("Year"), QStringLiteral("Badge")}, this);
    TranslateGridColumns(m_model, {1070, 1071, 1072});
    m_grid = MakeGrid(m_model, "grdFoto", this);
    m_grid->setMinimumWidth(280);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Every change of the current row refreshes the panel.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });

    m_picture = MakeLabel(QString(), "imgFoto", this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setMinimumSize(240, 240);
    // With an ignored size policy the pixmap cannot make the label grow; showImage rescales the
    // image to the label whenever it resizes.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_size = MakeValue("lblSize", this);
    m_owner = MakeValue("lblOwner", this);
    m_colour = MakeValue("lblColor", this);
    m_sex = MakeValue("lblSexe", this);
    m_born = MakeValue("lblDOB", this);
    m_file = MakeValue("lblFile", this);

    auto* panel = new QGridLayout;
    int row = 0;
    // Puts each caption in column 0 and its value in column 1 of the next free row.
    const auto add = [&](const QString& caption, QLabel* value) {
        panel->addWidget(MakeLabel(caption, "", this), row, 0);
        panel->addWidget(value, row++, 1);
    };
    add(Text(4104, "Size : "), m_size);
    add(Text(4105, "Owner : "), m_owner);
    add(Text(4106, " Color : "), m_colour);
    add(Text(4107, "Sex : "), m_sex);
    add(Text(4108, "DOB : "), m_born);
    add(Text(4109, "File : "), m_file);
    panel->setColumnStretch(1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(m_picture, 1);
    right->addLayout(panel);
    auto* top = new QHBoxLayout;
    top->addWidget(m_grid, 1);
    top->addLayout(right, 2);

    auto* buttons = new QHBoxLayout;
    m_new = MakeButton(Text(4100, "New Picture [F2]"), "cmdNew", this);
    m_update = MakeButton(Text(4101, "Update Picture [F3]"), "cmdUpdate", this);
    m_print = MakeButton(Text(4102, "Print Picture [F5]"), "cmdPrint", this);
    auto* close = MakeButton(Text(4103, "Close [F12]"), "cmdClose", this);
    for (auto* b : {m_new, m_update, m_print, close}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    // The stretch goes in before the fourth button, so Close sits at the right and the other three
    // at the left.
    buttons->insertStretch(3, 1);
    connect(m_new, &QPushButton::clicked, this, &PictureScreen::newPicture);
    connect(m_update, &QPushButton::clicked, this, &PictureScreen::updatePicture);
    connect(m_print, &QPushButton::clicked, this, &PictureScreen::printPicture);
    connect(close, &QPushButton::clicked, this, &Screen::closeScreen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_F2, m_new}, {Qt::Key_F3, m_update}, {Qt::Key_F5, m_print}, {Qt::Key_F12, close}});

    // The default opens the file chooser at the picture folder and returns an empty string unless
    // the dialog was confirmed.
    chooseFile = [this](QWidget* parent) {
        frmPreview dialog(this->session(), pictureFolder(), parent);
        dialog.exec();
        return this->session().dialogResult() == DialogConfirmed ? this->session().exchange().Value.toString()
                                                                 : QString();
    };
    // Returns an empty string when the dialog is cancelled.
    chooseFolder = [](QWidget* parent) {
        return QFileDialog::getExistingDirectory(parent, Text(4128, "Choose the folder of badge-named pictures"));
    };
    setFocusProxy(m_grid);
    reload();
}

QString PictureScreen::headerTitle() const
{
    return Text(1146, "PICTURE CONTROL CENTER");
}

void PictureScreen::activated()
{
    refreshButtons();
    m_grid->setFocus();
}

QString PictureScreen::pictureFolder() const
{
    return session().settings().PicturePath;
}

std::optional<PictureRow> PictureScreen::current() const
{
    const int r = CurrentRow(m_grid);
    // Protects against a grid row that lies outside m_rows.
    if (r < 0 || r >= m_rows.size()) return std::nullopt;
    return m_rows[r];
}

void PictureScreen::reload(qint32 idFoto)
{
    // m_rows must be refilled before the model is reset, because the cell lambda reads from it.
    m_rows = m_store.rows();
    m_model->reset(int(m_rows.size()), [this](int r, int c) {
        const Badge& b = m_rows[r].badge;
        return c == 0 ? b.land : c == 1 ? b.jaar : b.ring;
    });
    // Selects the row with this key; when no row has it, as after a removal, the first row is
    // selected.
    int at = 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].IDFoto == idFoto) at = i;
    SelectRow(m_grid, at);
    // Called directly, so the panel is refreshed even when the selected row index stays the same.
    showCurrent();
    refreshButtons();
}

void PictureScreen::showCurrent()
{
    const auto row = current();
    m_image = QImage();
    // -1 means no size is shown.
    m_fileSize = -1;
    if (row && !row->FotoFile.isEmpty()) {
        // A missing or unreadable file shows no picture; the row stays.
        const QString path = PictureFilePath(pictureFolder(), row->FotoFile);
        QImageReader reader(path);
        reader.setAutoTransform(true);
        // A name that would lead outside the folder gives an empty path, and then nothing is read.
        if (!path.isEmpty()) m_image = reader.read();
        // The size is shown only for a file that decodes.
        if (!m_image.isNull()) m_fileSize = QFileInfo(path).size();
    }
    // The pigeon panel is filled even when the row has no picture.
    m_pigeon = row ? m_store.pigeon(row->badge) : std::nullopt;
    m_size->setText(sizeText());
    m_owner->setText(m_pigeon ? (m_pigeon->owner.isEmpty() ? Text(4110, "(no owner)") : m_pigeon->owner) : QString());
    m_colour->setText(m_pigeon ? m_pigeon->Kleur : QString());
    m_sex->setText(m_pigeon ? m_pigeon->Geslacht : QString());
    m_born->setText(m_pigeon ? DisplayDate(m_pigeon->Geboortedatum) : QString());
    m_file->setText(row ? row->FotoFile : QString());
    showImage();
}

QString PictureScreen::sizeText() const
{
    // Uses the locale's digit grouping; 123456 reads "123,456" in an English locale.
    return m_fileSize < 0 ? QString() : QLocale().toString(m_fileSize);
}

// Looks up a panel label by the object name given to it in the constructor, such as "lblOwner".
QLabel* PictureScreen::panelValue(const char* objectName) const
{
    return findChild<QLabel*>(QLatin1String(objectName));
}

void PictureScreen::showImage()
{
    if (m_image.isNull()) {
        m_picture->setPixmap(QPixmap());
        return;
    }
    // boundedTo never enlarges: a 100x80 image in a 300x300 box stays 100x80, while a 1200x900
    // image is scaled to 300x225.
    const QSize box = m_picture->contentsRect().size().boundedTo(m_image.size());
    m_picture->setPixmap(QPixmap::fromImage(m_image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PictureScreen::resizeEvent(QResizeEvent* event)
{
    // The base class is called first, then the image is fitted to the new size.
    Screen::resizeEvent(event);
    showImage();
}

void PictureScreen::refreshButtons()
{
    // Update and Print need a row; New is always enabled.
    const bool rows = !m_rows.isEmpty();
    m_update->setEnabled(rows);
    m_print->setEnabled(rows);
}

void PictureScreen::newPicture()
{
    frmPicturebadge dialog(session(), this);
    dialog.exec();
    if (session().dialogResult() != DialogConfirmed) return;
    const Exchange& x = session().exchange();
    const qint32 id = m_store.add(Badge{x.Country, x.Year, x.Badge});
    if (id == 0) {
        ShowMessage(TwoPartMessage(Text(4143, "The picture could not be added:"), m_store.lastError()), MsgExclamation,
                    ManagementTitle());
        return;
    }
    // The first reload selects the new row so that updatePicture acts on it; the second one
    // reselects it after whatever the menu did.
    reload(id);
    updatePicture();
    reload(id);
}

void PictureScreen::updatePicture()
{
    if (!current()) return;
    frmFotoMenu menu(session(), this);
    menu.exec();
    // The chosen action runs only when the menu was confirmed.
    if (session().dialogResult() == DialogConfirmed) runChoice(session().exchange().Choice);
    refreshButtons();
    m_grid->setFocus();
}

void PictureScreen::runChoice(int choice)
{
    // Each action works on the row that is current when the menu closes.
    const auto row = current();
    if (!row) return;
    switch (choice) {
        case frmFotoMenu::ManualUpdate:
            manualUpdate(*row);
            break;
        case frmFotoMenu::Synchronize:
            synchronize();
            break;
        case frmFotoMenu::Clear:
            clear(*row);
            break;
        case frmFotoMenu::Remove:
            remove(*row);
            break;
        default:
            break;
    }
    refreshButtons();
}

void PictureScreen::manualUpdate(const PictureRow& row)
{
    // No action when chooseFile is unset or the choice is cancelled.
    const QString file = chooseFile ? chooseFile(this) : QString();
    if (file.isEmpty()) return;
    QString error;
    if (!AttachPicture(m_store, row, file, pictureFolder(), &error))
        ShowMessage(TwoPartMessage(Text(2026, "The picture cannot be removed from the database !"), error),
                    MsgExclamation, ManagementTitle());
    reload(row.IDFoto);
}

void PictureScreen::synchronize()
{
    const QString folder = chooseFolder ? chooseFolder(this) : QString();
    if (folder.isEmpty()) return;
    // A range of 0 to 0 shows a busy bar until the first progress call sets the maximum; the
    // dialog appears only for imports that take longer than half a second.
    QProgressDialog progress(Text(4125, "Importing pictures ..."), Text(4113, "Cancel [ESC]"), 0, 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ImportSummary summary =
        ImportPictureFolder(m_store, folder, pictureFolder(), [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            return !progress.wasCanceled();
        });
    QApplication::restoreOverrideCursor();
    progress.close();
    ShowMessage(ImportSummaryMessage(summary, folder), MsgExclamation, ManagementTitle());
    // Reloads without a key, so the first row is selected.
    reload();
}

void PictureScreen::clear(const PictureRow& row)
{
    // The file stays in the picture folder; only the row forgets it.
    if (!m_store.setFile(row.IDFoto, QString()))
        ShowMessage(Text(2026, "The picture cannot be removed from the database !"), MsgExclamation, ManagementTitle());
    reload(row.IDFoto);
}

void PictureScreen::remove(const PictureRow& row)
{
    const QString question =
        Text(4120, "Remove the picture of badge %1 from the register ?").arg(ComposeRingcompleet(row.badge));
    // Nothing is removed unless the user answers Yes.
    if (ShowMessage(question, MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes) return;
    QString error;
    if (!RemovePicture(m_store, row, pictureFolder(), &error))
        ShowMessage(TwoPartMessage(Text(2026, "The picture cannot be removed from the database !"), error),
                    MsgExclamation, ManagementTitle());
    // The removed row no longer exists, so reload falls back to the first row.
    reload();
}

void PictureScreen::printPicture()
{
    const auto row = current();
    if (!row) return;
    // The printer set up for pictures; its device name appears in the question.
    const PrinterSetting printer = session().printer(LogicalPrinter::Foto);
    if (ShowMessage(Text(1145, "Print Picture (A4 Format) on [") + printer.DeviceName + QStringLiteral("] ?"),
                    MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes)
        return;
    if (!showsPicture()) {
        ShowMessage(Text(4139, "There is no picture to print."), MsgExclamation, ManagementTitle());
        return;
    }
    if (!SelectPrinter(session(), printer.DeviceName)) {
        ShowMessage(Text(4129, "The picture printer is not available on the system !"), MsgExclamation,
                    ManagementTitle());
        return;
    }
    auto surface =
        OpenPrintTarget(session(), Text(4130, "Picture") + QLatin1Char(' ') + ComposeRingcompleet(row->badge));
    if (!surface) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // m_pigeon is the pigeon that showCurrent last loaded for this row, or null when the register
    // has none.
    const bool drawn =
        PrintPicturePage(*surface, session().config(), PictureFilePath(pictureFolder(), row->FotoFile), row->badge,
                         m_pigeon ? &*m_pigeon : nullptr, PrintQuality(printer), ColourMode(printer));
    QApplication::restoreOverrideCursor();
    if (!drawn) {
        // The document is aborted when drawing fails, so no blank page is printed.
        surface->abortDocument();
        ShowMessage(Text(4137, "The picture file cannot be read:") + QLatin1Char(' ') + row->FotoFile, MsgExclamation,
                    ManagementTitle());
        return;
    }
    FinishPrint(*surface);
}

void ShowPictureScreen(Session& session, MainFrame& frame)
{
    frame.pushScreen(new PictureScreen(session, frame));
}

QString ImportSummaryMessage(const ImportSummary& s, const QString& folder)
{
    // The picture-folder case is checked first, then cancellation; only a finished import reports
    // counts.
    if (s.pictureFolderItself)
        return Text(4142, "This is the picture folder itself: its pictures are already in the register.") +
               QStringLiteral("\n[") + QDir::toNativeSeparators(folder) + QLatin1Char(']');
    if (s.cancelled) return Text(4126, "The import was cancelled: nothing was imported.");
    // Example: 3 added and 2 replaced give "5" at the head, followed by the folder and each count.
    QString text = QString::number(s.imported()) + QLatin1Char(' ') + Text(2024, "Pictures in directory ") +
                   QStringLiteral("\n[") + QDir::toNativeSeparators(folder) + QStringLiteral("]\n") +
                   Text(2025, "synchronized !") + QStringLiteral("\n\n") + Text(4121, "Added: %1").arg(s.added) +
                   QLatin1Char('\n') + Text(4122, "Replaced: %1").arg(s.replaced) + QLatin1Char('\n') +
                   Text(4123, "Skipped: %1").arg(s.skipped);
    if (s.failed > 0 || !s.failures.isEmpty()) {
        // The failure count is followed by no more than eight reasons.
        text += QLatin1Char('\n') + Text(4124, "Failed: %1").arg(s.failed);
        // The first few reasons; the rest would not fit the box.
        for (const QString& f : s.failures.mid(0, 8)) text += QLatin1Char('\n') + f;
    }
    return text;
}

}  // namespace avola
