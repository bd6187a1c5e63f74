/*
 * Builds the pedigree colours dialog: a male and a female group, each with a border and a
 * background field, a Color ... button per field and a preview box. The fields start from
 * EffectivePedigreeColours of the configuration. Typing in a field repaints the previews, and a
 * pick button writes the chosen colour back into its field as a number. Update copies the four
 * field values into the configuration record and writes it. The fields, buttons and previews are
 * shared through m_fields, m_pick, m_male and m_female, indexed by PedigreeColour.
 */
#include "pedigree/screens/FrmPedigreeInstelling.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "pigeons/screens/FormParts.h"
#include "printing/core/PrintSurface.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

// A box as the sheet draws it: a thick line in the line colour around the fill colour.
class ColourPreview : public QWidget {
public:
    // The fixed 90 by 60 size fills the grid cell the preview gets, which spans both rows of its
    // group.
    explicit ColourPreview(QWidget* parent) : QWidget(parent) { setFixedSize(90, 60); }
    void setColours(const QColor& line, const QColor& fill)
    {
        m_line = line;
        m_fill = fill;
        update();
    }
    QColor line() const { return m_line; }
    QColor fill() const { return m_fill; }

protected:
    // The pen is 3 pixels wide and centred on the rectangle's edge, so the rectangle is inset by 2
    // on each side to keep the whole line inside the widget.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(m_line, 3));
        p.setBrush(m_fill);
        p.drawRect(rect().adjusted(2, 2, -2, -2));
    }

private:
    QColor m_line, m_fill;
};

FrmPedigreeInstelling::FrmPedigreeInstelling(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("FrmPedigreeInstelling"));
    setWindowTitle(Text(5220, "Pedigree colors"));
    const PedigreeColourValues stored = EffectivePedigreeColours(session.config());
    auto* layout = new QVBoxLayout(this);
    // Runs once per sex. The preview pointer is passed by reference, so the call stores the new
    // preview straight into m_male or m_female.
    const auto frame = [&](const QString& title, PedigreeColour line, PedigreeColour fill, ColourPreview*& preview,
                           const char* name) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QLatin1String(name));
        auto* grid = new QGridLayout(box);
        int row = 0;
        // Row 0 holds the border colour and row 1 the background. Each field and button is named
        // after the enum's value, for example txtColour followed by int(c), so each of the four
        // can be found by name.
        for (const auto& [caption, c] :
             {std::pair{Text(5221, "Border "), line}, std::pair{Text(5222, "Background "), fill}}) {
            MaskedEdit* f = MakeField(session, QString(), 8, "txtColour", box);
            f->setObjectName(QStringLiteral("txtColour%1").arg(int(c)));
            f->setText(QString::number(stored[size_t(c)]));
            auto* button = MakeButton(Text(5223, "Color ..."), "cmdColour", box);
            button->setObjectName(QStringLiteral("cmdColour%1").arg(int(c)));
            // The colour is captured by value, so each button opens the picker for its own field.
            connect(button, &QPushButton::clicked, this, [this, colour = c] { pick(colour); });
            // This is connected after setText, so filling the field from the stored value does not
            // repaint the previews.
            connect(f, &QLineEdit::textChanged, this, &FrmPedigreeInstelling::repaintPreviews);
            grid->addWidget(MakeLabel(caption, "", box), row, 0);
            grid->addWidget(f, row, 1);
            grid->addWidget(button, row++, 2);
            m_fields[size_t(c)] = f;
            m_pick[size_t(c)] = button;
        }
        preview = new ColourPreview(box);
        // The preview sits in column 3 and spans both rows, beside the two fields it shows.
        grid->addWidget(preview, 0, 3, 2, 1);
        layout->addWidget(box);
    };
    frame(Text(5224, " Male "), MaleLine, MaleFill, m_male, "fraMale");
    frame(Text(5225, " Female "), FemaleLine, FemaleFill, m_female, "fraFemale");
    // The previews start from the stored colours, and change only with numbers typed later.
    m_male->setColours(ColourFromBgr(stored[MaleLine]), ColourFromBgr(stored[MaleFill]));
    m_female->setColours(ColourFromBgr(stored[FemaleLine]), ColourFromBgr(stored[FemaleFill]));

    auto* update = MakeButton(Text(5226, "Update  [F10]"), "cmdUpdate", this);
    auto* cancel = MakeButton(Text(5211, "Cancel [ESC]"), "cmdCancel", this);
    connect(update, &QPushButton::clicked, this, &FrmPedigreeInstelling::update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(update);
    layout->addLayout(buttons);
    // F10 runs Update and Escape runs Cancel through their buttons.
    setKeyTable({{Qt::Key_F10, update}, {Qt::Key_Escape, cancel}});
    m_fields[MaleLine]->setFocus();
}

std::pair<QColor, QColor> FrmPedigreeInstelling::malePreview() const
{
    return {m_male->line(), m_male->fill()};
}

std::pair<QColor, QColor> FrmPedigreeInstelling::femalePreview() const
{
    return {m_female->line(), m_female->fill()};
}

// Both previews are rebuilt on every change of any field. The null checks skip a preview that has
// not been built yet.
void FrmPedigreeInstelling::repaintPreviews()
{
    // A field that holds no number leaves its colour in the preview as it was.
    const auto colour = [this](PedigreeColour c, const QColor& was) {
        const QString text = m_fields[size_t(c)]->text();
        return IsColourNumber(text) ? ColourFromBgr(ColourFieldValue(text)) : was;
    };
    if (m_male) m_male->setColours(colour(MaleLine, m_male->line()), colour(MaleFill, m_male->fill()));
    if (m_female) m_female->setColours(colour(FemaleLine, m_female->line()), colour(FemaleFill, m_female->fill()));
}

// The picker opens on the colour the field holds now. Writing its text fires textChanged, which
// repaints the previews, so the preview follows the pick.
void FrmPedigreeInstelling::pick(PedigreeColour c)
{
    const QColor current = ColourFromBgr(ColourFieldValue(m_fields[size_t(c)]->text()));
    const QColor chosen = QColorDialog::getColor(current, this);
    if (!chosen.isValid()) return;  // cancelled: nothing changes
    m_fields[size_t(c)]->setText(QString::number(BgrOf(chosen)));
}

// The four values are written into the session's configuration first, because WriteConfigRecord
// writes that record.
void FrmPedigreeInstelling::update()
{
    ConfigRecord& config = session().config();
    const std::array<qint32, 4> before = config.PedigreeColours;
    for (PedigreeColour c : {MaleLine, MaleFill, FemaleLine, FemaleFill})
        config.PedigreeColours[size_t(c)] = ColourFieldValue(m_fields[size_t(c)]->text());
    QString error;
    if (!WriteConfigRecord(config, &error)) {
        // On a failed write the in-memory record is put back, so it keeps matching what is stored.
        // The dialog stays open with the typed values.
        config.PedigreeColours = before;
        ShowMessage(TwoPartMessage(Text(5227, "The colors could not be stored in the configuration record."), error),
                    MsgExclamation, ManagementTitle());
        return;
    }
    accept();
}

// The outcome is read from the session's dialog result, not from the return value of exec.
bool ShowPedigreeColours(Session& session, QWidget* parent)
{
    FrmPedigreeInstelling dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

}  // namespace avola
