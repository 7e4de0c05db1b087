/*
 * Turns a dotted four-part version from the command line into an executable image built by
 * peImageWithVersion and writes it to the given path, returning 2 for bad arguments and 1 for a
 * failed write.
 */
#include "peimage.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

// kavo-mkpe <file> <a.b.c.d>: writes a minimal Windows executable whose version resource says a.b.c.d.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // A wrong argument count gives an empty list, so it fails the same four-part test as "1.2.3".
    const QStringList parts = arguments.size() == 3 ? arguments.at(2).split(u'.') : QStringList();
    std::array<quint16, 4> version {};
    bool valid = parts.size() == 4;
    for (int index = 0; valid && index < 4; ++index) {
        // toUInt clears valid on non-numeric text, which also ends the loop; 65536 parses but
        // fails the range test.
        const uint number = parts.at(index).toUInt(&valid);
        valid = valid && number <= 0xFFFF;
        version[std::size_t(index)] = quint16(number);
    }
    if (!valid) {
        std::fprintf(stderr, "usage: kavo-mkpe <file> <major.minor.release.build>\n");
        return 2;
    }
    QFile file(arguments.at(1));
    if (!file.open(QIODevice::WriteOnly) || file.write(tools::peImageWithVersion(version)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    return 0;
}
