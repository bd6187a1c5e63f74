#include "app/core/Session.h"

#include "app/core/Texts.h"

#include <QLocale>

namespace avola {

Session::Session() { m_decimalSeparator = localeDecimalSeparator(); }

void Session::setLanguage(int taal)
{
    m_settings.Taal = (taal >= 0 && taal <= 3) ? taal : 0;
    TextCatalog::instance().setLanguage(m_settings.Taal);
}

QChar Session::localeDecimalSeparator()
{
    // The second character of 0 written as "0.0" in the regional settings.
    const QString zero = QLocale().toString(0.0, 'f', 1);
    return zero.size() >= 2 ? zero.at(1) : QLatin1Char('.');
}

}  // namespace avola
