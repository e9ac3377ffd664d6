#pragma once

#include "shell/signin_common.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace shell {

//! The administrator's contact verification: a one-time code to a phone number or an e-mail
//! address, then the first name and surname. In the main screen every way out restarts the
//! program; in the web view it ends on a success card.
class AdminValidate final : public QWidget
{
    Q_OBJECT
public:
    explicit AdminValidate(bool inWebView = false, QWidget *parent = nullptr);

    int currentStep() const { return m_step; }
    bool isLoading() const { return m_loading; }
    bool alreadyVerified() const { return m_alreadyVerified; }
    std::optional<QString> errorText() const { return m_errorText; }
    const CodeCountdown &countdown() const { return m_codeStep->countdown(); }

signals:
    //! The view was rebuilt (a step, a busy flag or the expiry changed).
    void rebuilt();

private:
    void rebuild();
    void buildStep1(QVBoxLayout *column);
    void buildStep3(QVBoxLayout *column);
    void goStep(int step);
    static QCoro::Task<> start(QPointer<AdminValidate> self);
    static QCoro::Task<> sendValidateRequest(QPointer<AdminValidate> self);
    static QCoro::Task<> sendValidate(QPointer<AdminValidate> self);
    static QCoro::Task<> sendUserInfoRequest(QPointer<AdminValidate> self);

    bool m_inWebView;
    int m_step = 1;
    QString m_name;
    QString m_surname;
    bool m_savingInfo = false;
    bool m_loading = true;
    bool m_alreadyVerified = false;
    std::optional<QString> m_errorText;
    CodeStep *m_codeStep;
    QWidget *m_body = nullptr;
};

} // namespace shell
