#pragma once

// `HareketSenkronizasyonu`: one button that asks the server to update the club's exercise
// library and says how it went. While the update runs the button gives way to a spinner, so
// one view sends one update at a time.

#include <QCoroTask>
#include <QWidget>

class QPushButton;

namespace antreman {

class HareketSenkronizasyonu final : public QWidget
{
    Q_OBJECT
public:
    explicit HareketSenkronizasyonu(QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    QPushButton *button() const { return m_button; }
    //! The message shown last, for tests.
    const QString &lastMessage() const { return m_lastMessage; }
    QCoro::Task<> run();

private:
    bool m_busy = false;
    QString m_lastMessage;
    QPushButton *m_button = nullptr;
    QWidget *m_spinner = nullptr;
};

} // namespace antreman
