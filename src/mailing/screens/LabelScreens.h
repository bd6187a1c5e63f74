// The address labels (print menu "Labels [7]"): frmMailing lists the clients on the label list
// with a preview of the current one's label, the three sheet formats with a map of the label
// positions to start from, and prints the whole list or a sheet of one client's labels on the
// document printer. Its dialogs: the start label, the label data of a format, the filter and
// the number of copies.
#pragma once

#include "app/screens/ModalDialog.h"
#include "app/screens/Screen.h"
#include "mailing/core/LabelSheet.h"
#include "mailing/core/MailingStore.h"

#include <QVector>
#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace avola {

class GridModel;
class MainFrame;
class MaskedEdit;

// Opens the label screen on the frame.
void ShowMailingLabels(Session& session, MainFrame& frame);

// The number of copies (of the list, or of sheets for one client): 1 to 99; no value when
// cancelled. The print dialogs' copies dialog will take its place.
std::optional<int> AskLabelCopies(Session& session, QWidget* parent);

// A map of a sheet's label positions, numbered from 0 row by row; the start position is
// highlighted. A click on a label, or the arrow keys, choose the start position.
class LabelPositionMap : public QWidget {
    Q_OBJECT
public:
    explicit LabelPositionMap(QWidget* parent = nullptr);
    void setSheet(const LabelSheet& sheet);
    void setStart(int position);
    int start() const { return m_start; }
    // The position under a point of the widget, or -1.
    int positionAt(const QPoint& point) const;
    QRect cellRect(int position) const;
    QSize sizeHint() const override;

signals:
    void startChosen(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int position);

    int m_columns = 2;
    int m_rows = 8;
    double m_aspect = 1;  // label width / height
    int m_start = 0;
};

class frmMailing : public Screen {
    Q_OBJECT
public:
    frmMailing(Session& session, MainFrame& frame);

    QString headerTitle() const override;
    void activated() override;

    const QVector<LabelAddress>& clients() const { return m_clients; }
    // The client of the current row, or null.
    const LabelAddress* current() const;
    const LabelSheet& sheet() const { return m_sheet; }
    int start() const { return m_start; }
    const LabelFilter& filter() const { return m_filter; }
    QString preview() const;
    QTableView* grid() const { return m_grid; }
    LabelPositionMap* map() const { return m_map; }

    // Chooses a format and its geometry (the start position goes back to 0 when the new sheet
    // is smaller), and sets the start position (refused beyond the sheet).
    void selectFormat(int format);
    bool setStart(int position);

    QPushButton* cmdStartLabel = nullptr;
    QPushButton* cmdLabelData = nullptr;
    QPushButton* cmdUnselect = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPrintPage = nullptr;
    QPushButton* cmdFilter = nullptr;
    QPushButton* cmdClose = nullptr;
    std::array<QRadioButton*, kLabelFormats> optFormat{};
    QLabel* lblPreview = nullptr;
    QLabel* lblTop = nullptr;
    QLabel* lblLeft = nullptr;
    QLabel* lblVertical = nullptr;
    QLabel* lblHorizontal = nullptr;
    QLabel* lblStart = nullptr;
    QLabel* lblFilter = nullptr;

private:
    void reload(qint32 positionOn);
    void refreshEnabled();
    void refreshCaptions();
    void showSheet();
    void showPreview();
    void startLabel();
    void labelData();
    void unselect();
    void print();
    void printPage();
    void filterList();
    // The document printer selected, or a message naming it between the two texts.
    bool selectDocumentPrinter(const QString& before, const QString& after);
    // "Load n label sheets on the document printer [name] and press [OK] ...": true on OK.
    bool askToLoadSheets(int sheets, const QString& middle, const QString& last);

    LabelFilter m_filter;
    QVector<LabelAddress> m_clients;
    LabelSheet m_sheet;
    int m_start = 0;
    GridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    LabelPositionMap* m_map = nullptr;
};

// "Type the start label number ...": Enter takes the number when it is on the sheet.
class frmStartLabel : public ModalDialog {
    Q_OBJECT
public:
    frmStartLabel(Session& session, const LabelSheet& sheet, int start, QWidget* parent = nullptr);
    int position() const { return m_position; }

    MaskedEdit* txtLabel = nullptr;

protected:
    void enterPressed(QWidget* field) override;
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    LabelSheet m_sheet;
    int m_position = 0;
};

// The geometry of one sheet format: Apply checks the counts and stores all eight values.
class frmLabeldata : public ModalDialog {
    Q_OBJECT
public:
    frmLabeldata(Session& session, const LabelSheet& sheet, QWidget* parent = nullptr);
    const LabelSheet& sheet() const { return m_sheet; }

    MaskedEdit* txtTop = nullptr;
    MaskedEdit* txtLeft = nullptr;
    MaskedEdit* txtHorizontal = nullptr;
    MaskedEdit* txtVertical = nullptr;
    MaskedEdit* txtWidth = nullptr;
    MaskedEdit* txtHeight = nullptr;
    MaskedEdit* txtColumns = nullptr;
    MaskedEdit* txtRows = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply();

    LabelSheet m_sheet;
};

// The country the list is narrowed to, and the other filter.
class frmFilterMailing : public ModalDialog {
    Q_OBJECT
public:
    frmFilterMailing(Session& session, const LabelFilter& filter, QWidget* parent = nullptr);
    const LabelFilter& filter() const { return m_filter; }

    MaskedEdit* txtCountry = nullptr;
    std::array<QRadioButton*, 3> optOther{};

protected:
    void showEvent(QShowEvent* event) override;

private:
    void execute();

    LabelFilter m_filter;
};

class LabelCopiesDialog : public ModalDialog {
    Q_OBJECT
public:
    explicit LabelCopiesDialog(Session& session, QWidget* parent = nullptr);
    int copies() const;

    MaskedEdit* txtCopies = nullptr;

protected:
    void enterPressed(QWidget* field) override;
    void showEvent(QShowEvent* event) override;
};

}  // namespace avola
