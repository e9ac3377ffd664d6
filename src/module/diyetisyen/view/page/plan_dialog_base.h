#pragma once

// What the plan page's dialogs share: the card with its title, the busy mark and the main
// button at the foot, and the one way they send: ignoring taps and refusing to close while a
// request runs, showing a refusal and keeping every entry, closing with true after success.

#include "core/model/rest_result.h"
#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QString>
#include <functional>

class QColor;
class QPushButton;
class QVBoxLayout;

namespace diyetisyen {

class PlanDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    PlanDialog(QWidget *window, const QString &title, const QString &subtitle, const QColor &color,
               int maxWidth = 560);
    bool isBusy() const { return m_busy; }

protected:
    QVBoxLayout *column() const { return m_column; }
    //! The busy mark and the main button at the foot; the button runs `action`.
    QPushButton *addMainButton(const QString &text, const QColor &background, const QString &icon,
                               const QString &objectName, std::function<void()> action);
    void setBusy(bool busy);
    //! Sends `call` unless a request runs: true when the server accepted (the success text is
    //! shown and the dialog closes with true); a refusal is shown and the dialog stays.
    QCoro::Task<bool> send(std::function<QCoro::Task<core::RestResult>()> call, QString success);
    void reject() override;

private:
    QVBoxLayout *m_column;
    QWidget *m_busyMark = nullptr;
    bool m_busy = false;
};

} // namespace diyetisyen
