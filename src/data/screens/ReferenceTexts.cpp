/*
 * Builds the translated titles and messages of each reference list and the message for a refused
 * database change. Every string goes through Text at call time, so the result follows the current
 * language. Two-line messages are joined through TwoPartMessage, and each delete question gets a
 * warning heading in front.
 */
#include "data/screens/ReferenceTexts.h"

#include "app/core/Texts.h"
#include "app/screens/MessageBox.h"

namespace avola {

QString DatabaseRefusedMessage(const QString& reason)
{
    // The fixed lead-in comes first and the database's own reason second.
    return TwoPartMessage(Text(2994, "The database refused the change:"), reason);
}

namespace {

QString question(const QString& inUseWarning, const QString& ask)
{
    // The heading sits on its own line above the two-part message, so the question reads heading,
    // in-use warning, then the ask.
    return Text(1230, "Warning !") + QStringLiteral("\n") + TwoPartMessage(inUseWarning, ask);
}

}  // namespace

ReferenceTexts ReferenceTextsOf(ReferenceList list)
{
    // Each braced list fills the ReferenceTexts members in their declared order: title, protected
    // row, fixed row, question, in use, missing abbreviation and missing name.
    switch (list) {
        // Colour passes an empty QString for the missing abbreviation, so only the name check has
        // a message.
        case ReferenceList::Colour:
            // Colour 0 is the colour of every race-only pigeon: it stays, as the fixed rows of the
            // other lists do.
            return {Text(1124, " COLOR"),
                    Text(2993, "The selected color cann't be modifed or deleted !"),
                    TwoPartMessage(Text(2991, "This color cann't be removed from the database !"),
                                   Text(2992, "The color is a fixed color ...")),
                    question(Text(1231, "A color that is in use cann't be removed from the database !"),
                             Text(1232, "Do you want to remove the color ?")),
                    TwoPartMessage(Text(2097, "Unable to remove selected color !"),
                                   Text(2098, "The color is still in use ...")),
                    QString(),
                    Text(2085, "U need to supply the color in the system language ...")};
        // Status has both checks, so a blank abbreviation and a blank name each get their own
        // message.
        case ReferenceList::Status:
            return {Text(1126, " STATUS"),
                    Text(2116, "The selected status cann't be modifed or deleted !"),
                    TwoPartMessage(Text(2099, "This status cannot be removed from the database !"),
                                   Text(2100, "The status is a fixed status ...")),
                    question(Text(1233, "A status that is in use cannot be removed from the database !"),
                             Text(1234, "Do you want to remove the selcted status ?")),
                    TwoPartMessage(Text(2102, "Unable to remove selected status !"),
                                   Text(2103, "The status is still in use ...")),
                    Text(2133, "U need to supply a abbreviation for the status in the system language !"),
                    Text(2134, "U need to supply a status in the system language !")};
        // Region, like status, carries both an abbreviation message and a name message.
        case ReferenceList::Region:
            return {Text(1125, " REGION"),
                    Text(2119, "The selected region cann't be modifed or deleted !"),
                    TwoPartMessage(Text(2104, "The selected region cann't be removed from the database !"),
                                   Text(2105, "The region is a fixed region ...")),
                    question(Text(1235, "A region that is in use cann't be removed from the database !"),
                             Text(1236, "Do you want to remove the selected region ?")),
                    TwoPartMessage(Text(2106, "Unable to remove selected region !"),
                                   Text(2107, "The region is still in use ...")),
                    Text(2120, "U need to supply a abbreviation for the region in the system language !"),
                    Text(2121, "U need to supply a region in the system language !")};
        // Distance codes pass an empty abbreviation message, as colours do, and keep only the name
        // check.
        case ReferenceList::DistanceCode:
            return {Text(1122, " DISTANCE CODES"),
                    Text(2117, "The selected distance code cann't be modifed or deleted !"),
                    TwoPartMessage(Text(2108, "This distance code cann't be removed from the database !"),
                                   Text(2109, "The distance code is a fixed code ...")),
                    question(Text(1237, "A distance code that is in use cann't be removed from the database !"),
                             Text(1238, "Do you want to remove the selected distance code ?")),
                    TwoPartMessage(Text(2110, "Unable to remove selected status !"),
                                   Text(2111, "The distance code is still in use ...")),
                    QString(),
                    Text(2061, "U need to supply the distance code in the system language ...")};
        // Category breaks out so that its texts come from the return after the switch; a value
        // outside the handled enumerators would reach that return too and get the category texts.
        case ReferenceList::Category:
            break;
    }
    // Category has both an abbreviation message and a name message.
    return {Text(1123, " CATEGORY"),
            Text(2118, "The selected category cann't be modifed or deleted !"),
            TwoPartMessage(Text(2112, "This category cann't be removed from the database !"),
                           Text(2113, "The category is a fixed category ...")),
            question(Text(1239, "A category that is in use cann't be removed from the database !"),
                     Text(1240, "Do you want to remove the selected categrory ?")),
            TwoPartMessage(Text(2114, "Unable to remove selected category !"),
                           Text(2115, "The category is still in use ...")),
            Text(2082, "U need to supply a abbreviation in the system language !"),
            Text(2083, "U need to supply a categrory in the system language !")};
}

}  // namespace avola
