/*
 * Two modal dialogs over the race-only pigeons. The list dialog reads every race pigeon into a
 * four-column grid and offers adding a badge series, removing the current pigeon and clearing a
 * housing; each action ends with reload(), which keeps a sensible row current. The series dialog
 * checks country, start, stop and year, puts the lower number first, asks for a housing through
 * ChooseHousing and adds the series with AddRaceSeries, reporting how many were added and how many
 * were already there. The housing chooser is shared through session().exchange(): Options go in,
 * and the chosen housing key comes back in Value.
 */
#include "races/screens/RacePigeons.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/GridModel.h"
#include "pigeons/screens/HousingDialogs.h"
#include "races/core/BadgeSeries.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

void ShowRacePigeons(Session& session, QWidget* parent)
{
    RacePigeonsDialog dialog(session, parent);
    dialog.exec();
}

bool AddSeries(Session& session, QWidget* parent)
{
    AddSeriesDialog dialog(session, parent);
    dialog.exec();
    // True only when the session's dialog result is DialogConfirmed, which the series dialog
    // reaches through accept().
    return session.dialogResult() == DialogConfirmed;
}

// --- the list ---------------------------------------------------------------------------

RacePigeonsDialog::RacePigeonsDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmRacePigeons"));
    setWindowTitle(Text(4286, "Race Pigeons"));
    // Columns 0 to 3 hold country, year, badge and housing, matching the mapping in reload(); the
    // captions are then replaced by translated texts.
    m_model = new GridModel(
        {QStringLiteral("Ctry"), QStringLiteral("Year"), QStringLiteral("Badge"), QStringLiteral("Housing")}, this);
    TranslateGridColumns(m_model, {1084, 1085, 1086, 1087});
    m_grid = MakeGrid(m_model, "grdRacePigeons", this);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column widths from the rows in view, not from every row of a long list.
    m_grid->horizontalHeader()->setResizeContentsPrecision(0);
    // Set after the header-wide mode, so only the badge column stretches and the others keep
    // fitting their contents.
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_grid->setMinimumSize(460, 380);

    auto* add = MakeButton(Text(4287, "Add [F2]"), "cmdAdd", this);
    m_remove = MakeButton(Text(4288, "Remove [F4]"), "cmdRemove", this);
    auto* clear = MakeButton(Text(4289, "Clear Housing [F6]"), "cmdClear", this);
    auto* close = MakeButton(Text(4215, "Close [F12]"), "cmdClose", this);
    connect(add, &QPushButton::clicked, this, &RacePigeonsDialog::addSeries);
    connect(m_remove, &QPushButton::clicked, this, &RacePigeonsDialog::removePigeon);
    connect(clear, &QPushButton::clicked, this, &RacePigeonsDialog::clearHousing);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, m_remove, clear}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_F2, add}, {Qt::Key_F4, m_remove}, {Qt::Key_F6, clear}, {Qt::Key_F12, close}});
    // Key 0 makes the first row current.
    reload(0);
}

void RacePigeonsDialog::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    m_grid->setFocus();
}

qint32 RacePigeonsDialog::currentKey() const
{
    const int row = CurrentRow(m_grid);
    // No selection, or a row outside the list, yields 0, which removePigeon treats as nothing to
    // remove.
    return row >= 0 && row < m_rows.size() ? m_rows[row].IDDuif : 0;
}

void RacePigeonsDialog::reload(qint32 key)
{
    m_rows = RacePigeons(session().db());
    // The lambda captures its own copy of the rows, so the model's cells do not depend on m_rows
    // being re-read later.
    const QVector<RacePigeon> rows = m_rows;
    m_model->reset(int(rows.size()), [rows](int r, int c) {
        const RacePigeon& p = rows[r];
        return c == 0 ? p.LandCode : c == 1 ? p.Jaar : c == 2 ? p.RingCode : p.HokNummer;
    });
    // With a key, the search starts from the last row and only a matching pigeon moves it; for
    // example, removing the pigeon in row 3 of 5 leaves 4 rows and selects row 3, now the last.
    // Key 0 or an empty list selects row 0.
    int row = 0;
    if (key > 0 && !m_rows.isEmpty()) {
        row = int(m_rows.size()) - 1;
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].IDDuif == key) row = i;
    }
    SelectRow(m_grid, row);
    // Remove is disabled when the list is empty.
    m_remove->setEnabled(!m_rows.isEmpty());
}

void RacePigeonsDialog::addSeries()
{
    // currentKey() is read after the dialog closes, so the pigeon that was current before stays
    // current, or the last row when it is gone.
    if (AddSeries(session(), this)) reload(currentKey());
    m_grid->setFocus();
}

void RacePigeonsDialog::removePigeon()
{
    const qint32 key = currentKey();
    if (key == 0) return;
    // 0 means the pigeon already has results and was kept, a negative count means a database
    // error, and a positive count means it was removed.
    const int removed = RemoveRacePigeon(session().db(), key);
    if (removed == 0)
        ShowMessage(TwoPartMessage(Text(2130, "Unable to delete selected race pigeon !"),
                                   Text(2131, "There are already results entered for the race pigeon !")),
                    MsgExclamation, ManagementTitle());
    else if (removed < 0)
        ShowMessage(TwoPartMessage(Text(2130, "Unable to delete selected race pigeon !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
    // After a real removal the key is gone, so reload() lands on the last row; a refused pigeon
    // stays current.
    reload(key);
    m_grid->setFocus();
}

void RacePigeonsDialog::clearHousing()
{
    // The chooser shows neither New nor Remove here.
    session().exchange().Options = 0;
    // Cancelling the chooser changes nothing and only returns focus to the grid.
    if (!ChooseHousing(session(), this)) {
        m_grid->setFocus();
        return;
    }
    // The chosen housing's key comes back through the session's exchange value.
    const qint32 idHok = session().exchange().Value.toInt();
    if (ShowMessage(Text(1352, "Clear all race pigeons from the selected housing ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) == AnswerYes) {
        // The wait cursor is restored before any message box, so the user is never shown the busy
        // cursor while answering.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const ClearOutcome done = ClearRaceHousing(session().db(), idHok);
        QApplication::restoreOverrideCursor();
        // Pigeons still in use are counted as kept, not as errors; only a failed clear shows the
        // database's error.
        if (done.ok)
            ShowMessage(Text(4290, "%1 removed, %2 kept (still in use).").arg(done.removed).arg(done.kept),
                        MsgInformation, ManagementTitle());
        else
            ShowMessage(
                TwoPartMessage(Text(4301, "The race pigeons could not be removed !"), session().db().lastError()),
                MsgExclamation, ManagementTitle());
        // The list is re-read only when the clear was confirmed; on No the grid is left as it was.
        reload(currentKey());
    }
    m_grid->setFocus();
}

// --- the series -------------------------------------------------------------------------

AddSeriesDialog::AddSeriesDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmAddSeries"));
    setWindowTitle(Text(4292, "Badge Series"));
    m_land = MakeField(session, QStringLiteral("/> /NS "), 2, "txtLand", this);
    m_start = MakeField(session, QStringLiteral("/N "), 20, "txtStart", this);
    m_stop = MakeField(session, QStringLiteral("/N "), 20, "txtStop", this);
    m_jaar = MakeField(session, QStringLiteral("/N "), 2, "txtJaar", this);
    // A series of one badge: the stop number starts as the start number.
    connect(m_start, &QLineEdit::editingFinished, this, [this] {
        const QString stop = m_stop->text().trimmed();
        // A stop number the user already typed, other than "0", is left alone.
        if (stop.isEmpty() || stop == QLatin1String("0")) m_stop->setText(m_start->text().trimmed());
    });

    auto* update = MakeButton(Text(4230, "Update [F10]"), "cmdUpdate", this);
    auto* cancel = MakeButton(Text(4231, "Cancel [ESC]"), "cmdCancel", this);
    connect(update, &QPushButton::clicked, this, &AddSeriesDialog::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* intro = MakeLabel(Text(4293, "Enter the details for the badge series to add to the race pigeon list."),
                            "lblIntro", this);
    intro->setWordWrap(true);
    auto* format = MakeLabel(Text(4294, "For the badge formatting see 'System Configuration - Year Separator'"),
                             "lblFormat", this);
    format->setWordWrap(true);
    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel(Text(4295, "Country "), "lblLand", this), 0, 0);
    fields->addWidget(m_land, 0, 1);
    fields->addWidget(MakeLabel(Text(4296, "Badge Start "), "lblStart", this), 1, 0);
    fields->addWidget(m_start, 1, 1);
    fields->addWidget(MakeLabel(Text(4297, "Badge Stop "), "lblStop", this), 2, 0);
    fields->addWidget(m_stop, 2, 1);
    fields->addWidget(MakeLabel(Text(4298, "Year "), "lblJaar", this), 3, 0);
    fields->addWidget(m_jaar, 3, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(fields);
    layout->addWidget(format);
    layout->addLayout(buttons);
    setMinimumWidth(440);
    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});
}

void AddSeriesDialog::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    m_land->setFocus();
}

void AddSeriesDialog::update()
{
    // Fields are normalised before reading, so the check and the later comparison see the same
    // texts.
    for (MaskedEdit* f : {m_land, m_start, m_stop, m_jaar}) f->normalise();
    const SeriesInput input{m_land->text(), m_start->text(), m_stop->text(), m_jaar->text()};
    const SeriesCheck check = CheckSeries(input);
    if (!check.passed()) {
        ShowMessage(check.text(), MsgExclamation, ManagementTitle());
        (check.field == SeriesField::Year ? m_jaar : check.field == SeriesField::Stop ? m_stop : m_start)->setFocus();
        return;
    }
    // The lower number first.
    const QString start = input.start.trimmed(), stop = input.stop.trimmed();
    // CompareDigits compares the numbers as digit strings, so long badge numbers need no integer
    // conversion; for example, start "120" and stop "100" show in the fields as 100 and 120.
    if (CompareDigits(stop, start) < 0) {
        m_start->setText(stop);
        m_stop->setText(start);
    }
    // The housing as the options were left; cancelled, nothing is added and the dialog stays.
    if (!ChooseHousing(session(), this)) {
        m_start->setFocus();
        return;
    }
    const qint32 idHok = session().exchange().Value.toInt();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The outcome is kept in m_outcome for outcome() to report after the dialog closes.
    m_outcome = AddRaceSeries(session().db(), input.country, input.year, SeriesNumbers(start, stop), idHok);
    QApplication::restoreOverrideCursor();
    // On failure the dialog stays open with its fields, so the user can try again.
    if (!m_outcome.ok) {
        ShowMessage(TwoPartMessage(Text(4300, "The series could not be added !"), session().db().lastError()),
                    MsgExclamation, ManagementTitle());
        return;
    }
    ShowMessage(Text(4299, "%1 added, %2 already present.").arg(m_outcome.added).arg(m_outcome.present), MsgInformation,
                ManagementTitle());
    // Accepting only after the counts message makes AddSeries return true only when a series went
    // in.
    accept();
}

}  // namespace avola
