// The HTML of the owners' web page: plain pages with one small style sheet, readable on a
// phone, no scripts. Every value from the register passes through HtmlEscape.
#pragma once

#include "web/core/WebStore.h"

#include <QByteArray>
#include <QString>

namespace avola {

// A whole page: title, navigation (when an owner is signed in) and the given content.
QByteArray HtmlPage(const QString& title, const QString& content, const QString& ownerName, int taal);

QString SignInForm(const QString& message, const QString& login);
QString PigeonList(const QVector<WebPigeon>& pigeons);
QString PigeonDetails(const WebPigeon& pigeon, const QVector<WebResult>& results,
                      const QVector<WebCondition>& conditions, int taal);
QString RaceList(const QVector<WebRace>& races, int taal);
QString NotFoundContent();

QByteArray StyleSheet();

}  // namespace avola
