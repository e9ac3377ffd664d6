// A network thermal printer for a desk without one: listens on 127.0.0.1 (port 9100 unless one
// is given) and writes each job it receives as a PNG of what would have printed into a folder
// (a new temporary one unless one is given), with a line naming the file, the feed, the cut and
// the drawer.
//
//   fake-thermal-printer [port] [folder]

#include "support/fake_thermal_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    bool portOk = true;
    const uint port = arguments.size() > 1 ? arguments.at(1).toUInt(&portOk) : 9100;
    QTextStream out(stdout);
    if (!portOk || port < 1 || port > 65535) {
        QTextStream(stderr) << "usage: fake-thermal-printer [port 1-65535] [folder]\n";
        return 2;
    }
    std::unique_ptr<QTemporaryDir> temporary;
    QString folder;
    if (arguments.size() > 2) {
        folder = arguments.at(2);
        QDir().mkpath(folder);
    } else {
        temporary = std::make_unique<QTemporaryDir>();
        temporary->setAutoRemove(false);
        folder = temporary->path();
    }
    testsupport::FakeThermalPrinter printer;
    if (!printer.listen(quint16(port))) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    out << "listening on 127.0.0.1:" << printer.port() << ", jobs go to " << folder << Qt::endl;
    int count = 0;
    QObject::connect(&printer, &testsupport::FakeThermalPrinter::jobReceived, &app,
                     [&](const testsupport::ThermalJob &job) {
                         const QString name =
                             QDir(folder).filePath(QStringLiteral("job-%1.png").arg(++count));
                         if (!job.image.isNull())
                             job.image.save(name);
                         out << name << ": " << job.bytes.size() << " bytes, feed " << job.feedLines
                             << (job.cut ? ", cut" : "") << (job.drawer ? ", drawer" : "")
                             << (job.fault.isEmpty() ? QString() : QStringLiteral(", ") + job.fault)
                             << Qt::endl;
                     });
    return app.exec();
}
