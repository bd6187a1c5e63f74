/*
 * Keeps the designer's three lists of captioned codes: the fields not yet used, the fields listed
 * as columns, and the sort keys. Fields move between available and listed with takeAt, so each
 * field sits in exactly one of the two columns and carries its own code, width and alignment
 * included. apply rebuilds all three lists from a stored layout, and fieldCodes and sortCodes read
 * them back out.
 */
#include "printing/core/ListingDesign.h"

namespace avola {

ListingDesign::ListingDesign(const ListingCatalogue& catalogue) : m_catalogue(catalogue)
{
    reset();
}

void ListingDesign::reset()
{
    m_available.clear();
    m_listed.clear();
    m_sorts.clear();
    // Fields are seeded in catalogue order, each with its default code.
    for (const ListingField& f : m_catalogue.fields) m_available.push_back({f.shownCaption(), f.defaultCode});
}

bool ListingDesign::addField(int availableIndex)
{
    if (availableIndex < 0 || availableIndex >= m_available.size()) return false;
    m_listed.push_back(m_available.takeAt(availableIndex));
    return true;
}

bool ListingDesign::removeField(int listedIndex)
{
    if (listedIndex < 0 || listedIndex >= m_listed.size()) return false;
    const DesignerItem item = m_listed.takeAt(listedIndex);
    // The listed field goes back before the first available field with a greater number, and to
    // the end when none is greater. For example, with available numbers 1, 4, 7, removing field 5
    // puts it at index 2, before 7.
    int at = int(m_available.size());
    for (int i = 0; i < m_available.size(); ++i)
        if (FieldNumber(m_available[i].code) > FieldNumber(item.code)) {
            at = i;
            break;
        }
    m_available.insert(at, item);
    return true;
}

QString ListingDesign::sortText(int sortCode) const
{
    const int field = FieldNumber(sortCode);
    // A sort code whose field is past the catalogue gets an empty caption rather than an
    // out-of-range index.
    const QString caption = field < m_catalogue.fields.size() ? m_catalogue.fields[field].shownCaption() : QString();
    return (SortDescending(sortCode) ? QStringLiteral("[Z->A] ") : QStringLiteral("[A->Z] ")) + caption;
}

bool ListingDesign::addSort(int availableIndex, bool descending)
{
    if (availableIndex < 0 || availableIndex >= m_available.size()) return false;
    // SortCode keeps the field number and width, drops the alignment and puts the direction in the
    // top digit. For example, 112050 descending becomes 112050 and ascending becomes 12050.
    const int code = SortCode(m_available[availableIndex].code, descending);
    const DesignerItem entry{sortText(code), code};
    bool replaced = false;
    for (DesignerItem& s : m_sorts)
        if (FieldNumber(s.code) == FieldNumber(code)) {
            s = entry;
            replaced = true;
        }
    if (!replaced) m_sorts.push_back(entry);
    // The index was checked above, so this lists the field and returns true.
    return addField(availableIndex);
}

bool ListingDesign::removeSort(int index)
{
    if (index < 0 || index >= m_sorts.size()) return false;
    // Removing a key leaves its field listed.
    m_sorts.removeAt(index);
    return true;
}

bool ListingDesign::setWidth(int listedIndex, int width)
{
    if (listedIndex < 0 || listedIndex >= m_listed.size() || width < 0 || width > 999) return false;
    m_listed[listedIndex].code = WithWidth(m_listed[listedIndex].code, width);
    return true;
}

bool ListingDesign::setAlignment(int listedIndex, int alignment)
{
    if (listedIndex < 0 || listedIndex >= m_listed.size() || alignment < 0 || alignment > 2) return false;
    m_listed[listedIndex].code = WithAlignment(m_listed[listedIndex].code, alignment);
    return true;
}

void ListingDesign::apply(const ListingLayout& layout)
{
    // Starting from reset drops whatever the lists held. A field code whose field is no longer
    // available, such as a repeated field number, is skipped.
    reset();
    for (int code : layout.sortCodes) m_sorts.push_back({sortText(code), code});
    for (int code : layout.fieldCodes)
        for (int i = 0; i < m_available.size(); ++i)
            if (FieldNumber(m_available[i].code) == FieldNumber(code)) {
                DesignerItem item = m_available.takeAt(i);
                // The layout's code replaces the catalogue default, so the stored width and
                // alignment come back.
                item.code = code;
                m_listed.push_back(item);
                break;
            }
}

QVector<int> ListingDesign::fieldCodes() const
{
    QVector<int> codes;
    for (const DesignerItem& i : m_listed) codes << i.code;
    return codes;
}

QVector<int> ListingDesign::sortCodes() const
{
    QVector<int> codes;
    for (const DesignerItem& i : m_sorts) codes << i.code;
    return codes;
}

}  // namespace avola
