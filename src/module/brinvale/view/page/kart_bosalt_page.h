#pragma once

#include "shell/sistem_api.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace widget {
class STextInput;
class TextController;
} // namespace widget

namespace brinvale {

//! The desk's card emptying: a card read at the reader (its number and Enter) is emptied on the
//! server, the outcome shown as a toast, and the page is ready for the next card with the last
//! number selected, so that the next read replaces it.
class KartBosaltPage : public QWidget
{
    Q_OBJECT
public:
    explicit KartBosaltPage(QWidget *parent = nullptr);

    //! Empties the card `number` as typed; ignored while a request runs.
    void submit(const QString &number);
    bool isBusy() const { return m_busy; }
    widget::STextInput *input() const { return m_input; }

private:
    QCoro::Task<> run(QString number);
    void setBusy(bool busy);

    bool m_busy = false;
    widget::TextController *m_number;
    widget::STextInput *m_input;
    QLabel *m_prompt;
    QProgressBar *m_progress;
    shell::SistemApi m_api;
};

//! The page of the system home page's entry "rfid_kart_bosalt" (opened with the app bar).
QWidget *createKartBosaltPage(QWidget *parent = nullptr);

} // namespace brinvale
