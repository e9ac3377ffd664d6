// The other side of bench_startup: a bare QApplication with an empty QMainWindow, which writes
// "first screen shown" to standard error when its window gets its first paint and then quits,
// as the client does with --exit-at-first-screen.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

namespace {

class FirstPaint final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            std::fprintf(stderr, "first screen shown\n");
            std::fflush(stderr);
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1280, 800);
    FirstPaint report;
    window.installEventFilter(&report);
    window.show();
    return QApplication::exec();
}
