// The designer's three lists and what its field buttons do to them: fields move between the
// available and the listed columns keeping the width and alignment given them, and a sort
// key on a field also lists the field.
#pragma once

#include "printing/core/ListingLayout.h"

namespace avola {

struct DesignerItem {
    QString text;
    int code = 0;
};

class ListingDesign {
public:
    explicit ListingDesign(const ListingCatalogue& catalogue);

    const QVector<DesignerItem>& available() const { return m_available; }
    const QVector<DesignerItem>& listed() const { return m_listed; }
    const QVector<DesignerItem>& sorts() const { return m_sorts; }

    // Back to the whole catalogue available, nothing listed, no sort keys.
    void reset();
    // Lists the available field at index; false when there is none.
    bool addField(int availableIndex);
    // Puts the listed field back before the first available field with a greater number.
    bool removeField(int listedIndex);
    // A sort key on the available field (replacing a key on the same field), then lists it.
    bool addSort(int availableIndex, bool descending);
    bool removeSort(int index);
    bool setWidth(int listedIndex, int width);          // 0-999
    bool setAlignment(int listedIndex, int alignment);  // 0-2

    // Takes the columns and sort keys of a layout (checked already: ReadTemplate).
    void apply(const ListingLayout& layout);
    QVector<int> fieldCodes() const;
    QVector<int> sortCodes() const;

    // "[A->Z] Badge" / "[Z->A] Badge".
    QString sortText(int sortCode) const;

private:
    const ListingCatalogue& m_catalogue;
    QVector<DesignerItem> m_available;
    QVector<DesignerItem> m_listed;
    QVector<DesignerItem> m_sorts;
};

}  // namespace avola
