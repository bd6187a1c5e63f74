// The picture register's dialogs: the badge of a new picture (frmPicturebadge), the picture
// menu (frmFotoMenu) and the picture file chooser with its preview (frmPreview).
#pragma once

#include "app/screens/ModalDialog.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QPushButton;
class QTreeView;

namespace avola {

class MaskedEdit;

// "Badge " country, year, badge number. Confirmed: Exchange.Country, Year and Badge hold the
// trimmed parts.
class frmPicturebadge : public ModalDialog {
    Q_OBJECT
public:
    explicit frmPicturebadge(Session& session, QWidget* parent = nullptr);
    MaskedEdit* country() const { return m_land; }
    MaskedEdit* year() const { return m_jaar; }
    MaskedEdit* number() const { return m_ring; }
    void add();

private:
    MaskedEdit* m_land = nullptr;
    MaskedEdit* m_jaar = nullptr;
    MaskedEdit* m_ring = nullptr;
};

// The picture menu; confirmed: Exchange.Choice (and Value) 0 manual update, 1 synchronise a
// folder, 2 clear, 3 remove.
class frmFotoMenu : public ModalDialog {
    Q_OBJECT
public:
    enum Choice { ManualUpdate = 0, Synchronize = 1, Clear = 2, Remove = 3 };
    explicit frmFotoMenu(Session& session, QWidget* parent = nullptr);

private:
    void choose(int choice);
};

// Chooses a picture file: a place, a folder tree opening at the picture folder, the folder's
// pictures and a preview of the one clicked. Confirmed: Exchange.Value holds the file's path.
class frmPreview : public ModalDialog {
    Q_OBJECT
public:
    frmPreview(Session& session, const QString& startFolder, QWidget* parent = nullptr);
    // The folder whose pictures are listed, and the file chosen (empty while none is).
    QString folder() const { return m_folder; }
    QString chosenFile() const { return m_file; }
    void openFolder(const QString& folder);
    void chooseFile(const QString& fileName);
    void select();

private:
    QComboBox* m_places = nullptr;
    QFileSystemModel* m_folders = nullptr;
    QFileSystemModel* m_files = nullptr;
    QTreeView* m_folderView = nullptr;
    QListView* m_fileView = nullptr;
    QLabel* m_preview = nullptr;
    QPushButton* m_select = nullptr;
    QString m_folder;
    QString m_file;
};

}  // namespace avola
