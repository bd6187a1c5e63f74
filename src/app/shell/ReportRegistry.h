// The reports "avola report NAME" renders headless into a PDF file, with the same writers the
// screens print with. Each report adds one entry to the table in ReportRegistry.cpp: its name,
// what it prints, its options and the function that draws it.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

namespace avola {

class PrintSurface;
class Session;

struct ReportOption {
    QString name;   // without the leading "--"
    QString value;  // what the value is, for the help: "ID", "YEAR", "left|right"
    QString help;
    bool required = false;
    bool flag = false;  // a switch without a value ("--no-pictures"); given means "yes"
};

// The options given on the command line, by name (without "--").
class ReportArguments {
public:
    QMap<QString, QString> values;

    bool has(const QString& name) const { return values.contains(name); }
    QString text(const QString& name, const QString& fallback = QString()) const
    {
        return values.value(name, fallback);
    }
    // The option's value as a whole number; false with a message when it is not one.
    bool integer(const QString& name, int& value, QString& error) const;
};

struct ReportEntry {
    QString name;
    QString summary;
    QList<ReportOption> options;
    bool needsDatabase = true;
    // Draws the report on the surface. False with a message when it cannot be printed (a bad
    // value, a row that does not exist); the file is then not written.
    std::function<bool(Session&, const ReportArguments&, PrintSurface&, QString& error)> write;
};

// Every report, in the order the help lists them.
const QList<ReportEntry>& Reports();
const ReportEntry* FindReport(const QString& name);

}  // namespace avola
