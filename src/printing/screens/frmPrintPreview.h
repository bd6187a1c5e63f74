// The print preview: the document's pages as its writer draws them onto the printer chosen,
// shown by Qt's print preview, maximised. "Print [F5]" closes it and sends the document,
// Page Up and Page Down leaf through the pages, F6-F8 zoom, Escape closes without printing.
#pragma once

#include "app/screens/ModalDialog.h"
#include "printing/screens/PrintRun.h"

#include <QPrinter>

class QLabel;
class QPrintPreviewWidget;
class QPushButton;

namespace avola {

class frmPrintPreview : public ModalDialog {
    Q_OBJECT
public:
    // Draws the document at once; drawn() tells whether the writer had anything to show.
    frmPrintPreview(Session& session, const QString& deviceName, DocumentWriter write, int printQuality,
                    QWidget* parent = nullptr);

    bool drawn() const { return m_drawn; }
    QString error() const { return m_error; }
    int pageCount() const;
    int currentPage() const;
    QPrintPreviewWidget* view() const { return m_view; }
    // Whether the dialog was closed by "Print [F5]".
    bool printChosen() const { return m_printChosen; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void draw(QPrinter* printer);
    void showPageNumber();

    DocumentWriter m_write;
    int m_quality = 0;
    QPrinter m_printer{QPrinter::HighResolution};
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_page = nullptr;
    bool m_drawn = false;
    bool m_printChosen = false;
    QString m_error;
};

}  // namespace avola
