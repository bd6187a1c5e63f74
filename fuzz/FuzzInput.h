// What the harnesses share: the fuzzer's bytes taken apart into the values a parser gets, and
// a check that stops the run with a message when a property does not hold.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace avola::fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_bytes(reinterpret_cast<const char*>(data), qsizetype(size)) {}
    QByteArray bytes() const { return m_bytes; }
    // The next byte (0 when none are left).
    quint8 byte() { return m_at < m_bytes.size() ? quint8(m_bytes[m_at++]) : 0; }
    // The bytes up to the next 0 byte (or the end), as UTF-8 text.
    QString text()
    {
        qsizetype end = m_bytes.indexOf('\0', m_at);
        if (end < 0) end = m_bytes.size();
        const QString t = QString::fromUtf8(m_bytes.mid(m_at, end - m_at));
        m_at = end + 1;
        return t;
    }
    QString rest() { return QString::fromUtf8(m_bytes.mid(m_at)); }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

inline void require(bool holds, const char* what)
{
    if (holds) return;
    fprintf(stderr, "property broken: %s\n", what);
    abort();
}

}  // namespace avola::fuzz
