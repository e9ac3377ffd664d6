/*
 * Empties one card per submitted number: the input's submit callback starts a detached coroutine,
 * which sends the request through the shared awaited save and shows a toast once a result is back.
 * The busy flag links the steps, as the save switches it through a callback, setBusy swaps the
 * input for the progress bar, and submit drops a number that comes while it is set.
 */
#include "module/brinvale/view/page/kart_bosalt_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/display/busy_bar.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace brinvale {

KartBosaltPage::KartBosaltPage(QWidget *parent)
    : QWidget(parent)
    , m_number(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("kartBosaltPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);

    m_progress = widget::busyBar(QStringLiteral("kartBosaltBusy"), this, widget::kNativeBusyBar);
    m_progress->setMaximumHeight(6);
    m_progress->hide();
    column->addWidget(m_progress);

    // The callback holds a guarded pointer, so a submit arriving after the page is gone does
    // nothing.
    QPointer<KartBosaltPage> self(this);
    m_input = new widget::STextInput(m_number,
                                     {.autoFocus = true, .onSubmit = [self](const QString &text) {
                                          if (self)
                                              self->submit(text);
                                      }});
    m_input->setObjectName(QStringLiteral("kartBosaltNumber"));
    column->addWidget(m_input);

    m_prompt =
        new QLabel(core::Lang::txt(QStringLiteral("bosaltmak_istediginiz_karti_okutun")), this);
    QFont bold = m_prompt->font();
    bold.setBold(true);
    m_prompt->setFont(bold);
    m_prompt->setWordWrap(true);
    column->addWidget(m_prompt);
    column->addStretch();
}

void KartBosaltPage::submit(const QString &number)
{
    if (m_busy)
        return;
    core::fireAndForget(run(number), "card emptying");
}

void KartBosaltPage::setBusy(bool busy)
{
    m_busy = busy;
    // While busy there is no input: characters a reader sends meanwhile go nowhere.
    m_progress->setVisible(busy);
    m_input->setVisible(!busy);
    m_prompt->setVisible(!busy);
    // This must follow the setVisible calls: hiding the field took its focus, and a field that is
    // still hidden could not take it back.
    if (!busy && m_input->lineEdit()) {
        m_input->lineEdit()->setFocus();
        m_input->lineEdit()->selectAll();
    }
}

QCoro::Task<> KartBosaltPage::run(QString number)
{
    // The page can be closed while the coroutine waits, so it is checked through this pointer
    // after the co_await.
    QPointer<KartBosaltPage> self(this);
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, {.set = [this](bool on) { setBusy(on); }},
                          [this, number] { return m_api.rfidBosalt(number); });
    const std::optional<core::RestResult> emptied = co_await std::move(saving);
    // The test is only whether a result is present; an empty optional ends the run without a
    // toast.
    if (self && emptied)
        core::MessageDialog::show(core::Lang::txt(QStringLiteral("islem_tamamlandi")),
                                  core::MessageDialogType::success);
}

QWidget *createKartBosaltPage(QWidget *parent)
{
    return new KartBosaltPage(parent);
}

} // namespace brinvale
