// The box panel of the breeding screen: the description, the couple, the coupled and end dates,
// the three rounds of first egg, second egg and hatching, and the remark. Grey and read-only
// while browsing, white and editable while a box is edited.
#pragma once

#include "breeding/core/BreedingStore.h"

#include <QWidget>
#include <array>

class QLabel;
class QPlainTextEdit;

namespace avola {

class MaskedEdit;
class Session;

class BoxPanel : public QWidget {
    Q_OBJECT
public:
    BoxPanel(Session& session, QWidget* parent = nullptr);

    // Shows the box, or an empty panel (with "Male" and "Female" for the couple) for none.
    void showBox(const BreedingBox* box);
    // Empties the fields for a new box.
    void clear();
    void showCouple(const Badge& male, const Badge& female);
    void setEditing(bool editing);

    // The description, dates and remark as typed (the couple is the screen's).
    BoxInput input() const;

    MaskedEdit* description() const { return m_description; }
    MaskedEdit* dateField(int date) const { return m_dates[size_t(date)]; }
    QPlainTextEdit* remark() const { return m_remark; }
    QString maleText() const;
    QString femaleText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MaskedEdit* m_description = nullptr;
    QLabel* m_male = nullptr;
    QLabel* m_female = nullptr;
    std::array<MaskedEdit*, kBoxDateCount> m_dates{};
    QPlainTextEdit* m_remark = nullptr;
};

}  // namespace avola
