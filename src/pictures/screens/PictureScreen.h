// The picture register (main menu F3, frmPicture): every badge that has a picture row, the
// picture of the current one with its size, and the pigeon with that badge. New Picture adds a
// badge; Update Picture attaches a file by hand, imports a folder of badge-named files, clears
// or removes the picture; Print Picture prints it on an A4 page.
#pragma once

#include "app/screens/Screen.h"
#include "pictures/core/PictureFiles.h"

#include <QImage>
#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace avola {

class GridModel;

class PictureScreen : public Screen {
    Q_OBJECT
public:
    PictureScreen(Session& session, MainFrame& frame);

    QString headerTitle() const override;
    void activated() override;

    int count() const { return int(m_rows.size()); }
    std::optional<PictureRow> current() const;
    const std::optional<PicturePigeon>& pigeon() const { return m_pigeon; }
    bool showsPicture() const { return !m_image.isNull(); }
    QString sizeText() const;
    QTableView* grid() const { return m_grid; }
    QLabel* panelValue(const char* objectName) const;
    // Makes the row of this key current (the first when it is not listed).
    void reload(qint32 idFoto = 0);

    void newPicture();
    void updatePicture();
    // The picture menu's choices for the current row.
    void runChoice(int choice);
    void printPicture();

    // Where a picture file and an import folder are chosen; the file chooser (frmPreview) and
    // the platform's folder dialog unless replaced.
    std::function<QString(QWidget* parent)> chooseFile;
    std::function<QString(QWidget* parent)> chooseFolder;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCurrent();
    void showImage();
    void refreshButtons();
    void manualUpdate(const PictureRow& row);
    void synchronize();
    void clear(const PictureRow& row);
    void remove(const PictureRow& row);
    QString pictureFolder() const;

    PictureStore m_store;
    QVector<PictureRow> m_rows;
    std::optional<PicturePigeon> m_pigeon;
    QImage m_image;
    qint64 m_fileSize = -1;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_owner = nullptr;
    QLabel* m_colour = nullptr;
    QLabel* m_sex = nullptr;
    QLabel* m_born = nullptr;
    QLabel* m_file = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_print = nullptr;
};

// Opens the picture register on the frame, on its first row.
void ShowPictureScreen(Session& session, MainFrame& frame);

// The summary an import ends with: what was added, replaced, skipped and what failed.
QString ImportSummaryMessage(const ImportSummary& summary, const QString& folder);

}  // namespace avola
