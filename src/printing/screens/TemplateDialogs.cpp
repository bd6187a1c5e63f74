#include "printing/screens/TemplateDialogs.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "printing/core/ListingLayout.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

namespace {

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumHeight(32);
    return b;
}

}  // namespace

frmKiesTemplate::frmKiesTemplate(Session& session, const QString& folder, const QString& extension, QWidget* parent)
    : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKiesTemplate"));
    setWindowTitle(Text(5033, "Choose a Template"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstTemplates"));
    m_list->addItems(TemplateFiles(folder, extension));
    m_list->setMinimumSize(360, 260);
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
    m_select = button(CaptionSelect(), "cmdSelect", this);
    m_select->setEnabled(m_list->count() > 0);
    connect(m_select, &QPushButton::clicked, this, [this] { choose(); });
    QPushButton* cancel = button(CaptionCancel(), "cmdCancel", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_select);
    row->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(row);
    setKeyTable({{Qt::Key_F10, m_select}, {Qt::Key_Escape, cancel}});
    m_list->setFocus();
}

void frmKiesTemplate::enterPressed(QWidget* field)
{
    if (field == m_list)
        choose();
    else
        ModalDialog::enterPressed(field);
}

void frmKiesTemplate::choose()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item) return;
    session().exchange().Text = item->text();
    accept();
}

QString ChooseTemplate(Session& session, QWidget* parent, const QString& folder, const QString& extension)
{
    frmKiesTemplate dialog(session, folder, extension, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed ? session.exchange().Text : QString();
}

frmKiesUitlijnen::frmKiesUitlijnen(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmKiesUitlijnen"));
    setWindowTitle(Text(5034, "Alignment"));
    const QString captions[] = {Text(5035, "Left Justify  [1]"), Text(5036, "Right Justify  [2]"),
                                Text(5037, "Center  [3]")};
    const char* names[] = {"cmdLeft", "cmdRight", "cmdCenter"};
    const int keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
    auto* layout = new QVBoxLayout(this);
    KeyTable table;
    QPushButton* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = button(captions[i], names[i], this);
        b->setMinimumWidth(260);
        connect(b, &QPushButton::clicked, this, [this, i] {
            this->session().exchange().Value = i;
            accept();
        });
        layout->addWidget(b);
        table.push_back({keys[i], b});
        if (!first) first = b;
    }
    QPushButton* cancel = button(CaptionCancel(), "cmdCancel", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel);
    table.push_back({Qt::Key_Escape, cancel});
    setKeyTable(table);
    first->setFocus();
}

int ChooseAlignment(Session& session, QWidget* parent)
{
    frmKiesUitlijnen dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed ? session.exchange().Value.toInt() : -1;
}

}  // namespace avola
