#pragma once
// A test program that ctest runs as several entries side by side (add_app_test's PARTS): each
// entry runs a share of the program's rows, dealt round in the order the program runs them, and
// skips the others, so that together they run every row once. Run by hand, without
// STRAVON_TEST_PART ("<part>/<parts>"), the program runs every row.
//
//     void init()
//     {
//         if (!m_parts.takesNextRow())
//             QSKIP("another part of this program runs this row");
//         ...
//     }

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace testsupport {

class TestParts
{
public:
    TestParts()
    {
        const QList<QByteArray> asked = qgetenv("STRAVON_TEST_PART").split('/');
        if (asked.size() != 2)
            return;
        bool partRead = false;
        bool countRead = false;
        const int part = asked.at(0).toInt(&partRead);
        const int count = asked.at(1).toInt(&countRead);
        if (!partRead || !countRead || count < 1 || part < 1 || part > count)
            qFatal("STRAVON_TEST_PART is \"%s\", not \"<part>/<parts>\"",
                   qgetenv("STRAVON_TEST_PART").constData());
        m_part = part - 1;
        m_count = count;
    }

    //! Whether this run takes the next row of the program; asked once for every row, in
    //! init().
    bool takesNextRow() { return m_next++ % m_count == m_part; }

private:
    int m_part = 0;
    int m_count = 1;
    int m_next = 0;
};

} // namespace testsupport
