#include "printing/screens/frmPrintPreview.h"

#include "app/core/Texts.h"
#include "printing/core/QtPrintSurface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

frmPrintPreview::frmPrintPreview(Session& session, const QString& deviceName, DocumentWriter write, int printQuality,
                                 QWidget* parent)
    : ModalDialog(session, parent), m_write(std::move(write)), m_quality(printQuality)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(Text(4745, "Print Preview") + QStringLiteral(" [") + deviceName + QLatin1Char(']'));
    // The pages are laid out on the printer the document will go to.
    QtPrintSurface::setUpLike(m_printer, deviceName);
    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setObjectName(QStringLiteral("vwPreview"));
    m_view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &frmPrintPreview::draw);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &frmPrintPreview::showPageNumber);

    auto makeButton = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* print = makeButton(Text(4746, "Print [F5]"), "cmdPrint");
    QPushButton* width = makeButton(Text(4747, "Page Width [F6]"), "cmdFitWidth");
    QPushButton* zoomIn = makeButton(Text(4748, "Zoom In [F7]"), "cmdZoomIn");
    QPushButton* zoomOut = makeButton(Text(4749, "Zoom Out [F8]"), "cmdZoomOut");
    QPushButton* close = makeButton(Text(4750, "Close [ESC]"), "cmdClose");
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("lblPage"));
    connect(print, &QPushButton::clicked, this, [this] {
        m_printChosen = true;
        accept();
    });
    connect(width, &QPushButton::clicked, m_view, &QPrintPreviewWidget::fitToWidth);
    connect(zoomIn, &QPushButton::clicked, this, [this] { m_view->zoomIn(1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { m_view->zoomOut(1.25); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(width);
    buttons->addWidget(zoomIn);
    buttons->addWidget(zoomOut);
    buttons->addStretch(1);
    buttons->addWidget(m_page);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    const auto leaf = [this](int by) {
        const int page = qBound(1, m_view->currentPage() + by, qMax(1, m_view->pageCount()));
        m_view->setCurrentPage(page);
        showPageNumber();
    };
    setKeyTable({{Qt::Key_F5, print},
                 {Qt::Key_F6, width},
                 {Qt::Key_F7, zoomIn},
                 {Qt::Key_F8, zoomOut},
                 {Qt::Key_PageUp, nullptr, [leaf] { leaf(-1); }},
                 {Qt::Key_PageDown, nullptr, [leaf] { leaf(1); }},
                 {Qt::Key_Escape, close}});

    // Drawn now, so that a document with nothing to show is told before any window opens.
    m_view->updatePreview();
}

void frmPrintPreview::draw(QPrinter* printer)
{
    auto surface = QtPrintSurface::onPrinter(printer);
    m_error.clear();
    m_drawn = m_write(*surface, m_quality, m_error);
    if (!m_drawn) {
        surface->abortDocument();
        return;
    }
    if (!surface->endDocument()) {
        m_drawn = false;
        m_error = surface->errorString();
    }
}

int frmPrintPreview::pageCount() const
{
    return m_view->pageCount();
}

int frmPrintPreview::currentPage() const
{
    return m_view->currentPage();
}

void frmPrintPreview::showPageNumber()
{
    m_page->setText(Text(4751, "Page %1 of %2  [PgUp] [PgDn]").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

void frmPrintPreview::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
    m_view->setFocus();
    showPageNumber();
}

}  // namespace avola
