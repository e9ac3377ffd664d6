#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace shell {

//! Asks the server to prepare the club for first use; on success the start screen runs again.
class FirstStartPage final : public QWidget
{
    Q_OBJECT
public:
    explicit FirstStartPage(QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }

private:
    void setBusy(bool busy);
    static QCoro::Task<> initSystem(QPointer<FirstStartPage> self);

    QPushButton *m_button = nullptr;
    bool m_busy = false;
};

} // namespace shell
