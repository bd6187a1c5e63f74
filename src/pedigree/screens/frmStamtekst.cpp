/*
 * Edits the eight-line text kept for one ancestor's badge. EditAncestorText puts the badge and
 * IsNew into the session's Exchange before it constructs the dialog, because the constructor reads
 * the badge back from Exchange and loads any text already stored for it. Update collects the
 * lines, stores them by badge, writes the returned id into Exchange.Value and then accepts, and
 * the caller reads the outcome from session.dialogResult().
 */
#include "pedigree/screens/frmStamtekst.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "pedigree/core/AncestryModel.h"
#include "pigeons/screens/FormParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

frmStamtekst::frmStamtekst(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmStamtekst"));
    setWindowTitle(Text(5210, " PEDIGREE COMMENTS"));
    const Exchange& x = session.exchange();
    // The badge is copied here, so later changes to Exchange do not change which badge this dialog
    // stores to.
    m_badge = {x.Country, x.Year, x.Badge};

    auto* layout = new QVBoxLayout(this);
    QLabel* badge = MakeLabel(SheetBadgeText(m_badge), "lblBadge", this);
    QFont bold = badge->font();
    bold.setBold(true);
    badge->setFont(bold);
    layout->addWidget(badge);
    for (int i = 0; i < kAncestorTextLines; ++i) {
        // No mask: any text, 28 characters (a pasted longer text is cut by the field).
        m_lines[size_t(i)] = MakeField(session, QString(), kAncestorTextWidth, "txtLijn", this);
        m_lines[size_t(i)]->setObjectName(QStringLiteral("txtLijn%1").arg(i + 1));
        // Each field is sized for thirty wide letters, so a full line shows without scrolling.
        m_lines[size_t(i)]->setMinimumWidth(
            m_lines[size_t(i)]->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('W'))));
        layout->addWidget(m_lines[size_t(i)]);
    }
    auto* cancel = MakeButton(Text(5211, "Cancel [ESC]"), "cmdCancel", this);
    auto* clear = MakeButton(Text(5212, "Clear [F5]"), "cmdClear", this);
    auto* close = MakeButton(Text(5213, "Update [F10]"), "cmdClose", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, this, &frmStamtekst::clearLines);
    connect(close, &QPushButton::clicked, this, &frmStamtekst::update);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(clear);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // F5 and F10 trigger the same slots as their buttons, and Escape rejects without storing
    // anything.
    setKeyTable({{Qt::Key_Escape, cancel}, {Qt::Key_F5, clear}, {Qt::Key_F10, close}});

    // The badge's own text, whether or not the editor knew of one: a badge has one text.
    if (const auto text = LoadAncestorText(session.db(), m_badge))
        for (int i = 0; i < kAncestorTextLines; ++i) m_lines[size_t(i)]->setText(text->lines[size_t(i)]);
    // When no text exists the eight fields stay empty.
    m_lines[0]->setFocus();
}

void frmStamtekst::clearLines()
{
    for (MaskedEdit* line : m_lines) line->clear();
    m_lines[0]->setFocus();
}

void frmStamtekst::update()
{
    AncestorTextLines lines;
    for (int i = 0; i < kAncestorTextLines; ++i) lines[size_t(i)] = m_lines[size_t(i)]->text();
    const qint32 id = StoreAncestorText(session().db(), m_badge, lines);
    // A non-positive id counts as a refused write. The message carries the database's last error,
    // and the dialog stays open with the typed lines intact.
    if (id <= 0) {
        ShowMessage(TwoPartMessage(Text(5214, "The text could not be stored."), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
        return;
    }
    // Value is set before accept, so the id is already in place when exec returns to the caller.
    session().exchange().Value = id;
    accept();
}

bool EditAncestorText(Session& session, const Badge& badge, bool isNew, QWidget* parent)
{
    Exchange& x = session.exchange();
    // These fields must be set before the dialog is constructed, because its constructor reads
    // them.
    x.IsNew = isNew;
    x.Country = badge.land;
    x.Year = badge.jaar;
    x.Badge = badge.ring;
    frmStamtekst dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

}  // namespace avola
