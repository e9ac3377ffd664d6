/*
 * Builds the debit or credit form and opens it in a dialog. The opener checks the direction, takes
 * a snapshot of the branches and starts the new page with them. From then on the notifier holds
 * the state: its change signal makes the page draw the form again from the notifier's values.
 * Saving passes the notifier's task to the shared finishing step, which reports the outcome, emits
 * `saved` and closes the dialog.
 */
#include "module/finans/view/page/borclandir_alacaklandir_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/view/page/bakiye_vadelendir_page.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using core::ServerRecord;

namespace {

constexpr int kBorcPageMaxWidth = 1200;

} // namespace

BorclandirAlacaklandirPage::BorclandirAlacaklandirPage(ServerRecord member, QString direction,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_direction(std::move(direction))
    , m_notifier(new BorclandirAlacaklandirNotifier(this))
{
    setObjectName(QStringLiteral("borclandirAlacaklandirPage"));
    m_frame = accountFormFrame(this, QStringLiteral("borcAlacak"), "debit and credit save");
    // The frame has to exist before this connection and the first build, because `rebuild` uses it
    // unchecked. That first build is called by hand, so the page has content before `start`.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &BorclandirAlacaklandirPage::rebuild);
    rebuild();
}

BorclandirAlacaklandirPage::~BorclandirAlacaklandirPage() = default;

QSize BorclandirAlacaklandirPage::sizeHint() const
{
    return QSize(kBorcPageMaxWidth, 620);
}

widget::SCheckbox *BorclandirAlacaklandirPage::dueBox() const
{
    return m_dueBox;
}

void BorclandirAlacaklandirPage::start(QList<ServerRecord> branches)
{
    // The direction, branches and member go in first; `load` takes no arguments and works on what
    // the notifier already holds.
    m_notifier->init(m_direction, std::move(branches), m_member);
    m_notifier->load();
}

QCoro::Task<> BorclandirAlacaklandirPage::save()
{
    // `false` means a call that threw is told in a toast, like a refusal. The lambda may use
    // `this` because `finishSave` checks that the page still exists before running it.
    return entry_form::finishSave(this, m_notifier->kaydet(), false, [this] { emit saved(); });
}

void BorclandirAlacaklandirPage::rebuild()
{
    BorclandirAlacaklandirNotifier &n = *m_notifier;
    // Cleared first, so `dueBox` stays null on the paths that end before a box is made: loading,
    // no branch row, or no due box wanted.
    m_dueBox = nullptr;
    if (n.isLoading()) {
        m_frame->showSpinner();
        return;
    }
    m_frame->beginForm();
    QPointer<BorclandirAlacaklandirNotifier> notifier(m_notifier);
    // When the branch row reports false the build ends here, with no amount, due or closing rows.
    if (!addAccountBranchRow(*m_frame, m_notifier))
        return;
    QWidget *content = m_frame->form();
    const QString star = QStringLiteral(" *");
    widget::STextInput::Options amountOptions;
    amountOptions.moneyInput = true;
    auto *amount = new widget::STextInput(n.amountText, amountOptions, content);
    amount->setObjectName(QStringLiteral("borcAlacakAmount"));
    m_frame->addRow(QStringLiteral("tutar"), QStringLiteral("payments"),
                    Lang::txt(QStringLiteral("tutar")) + star, amount);
    if (n.showsDueBox()) {
        widget::SCheckbox::Options boxOptions;
        boxOptions.label = Lang::txt(QStringLiteral("vade_uygula"));
        boxOptions.expandLabel = false;
        // The callback holds a guarded pointer, so a tick that arrives after the notifier is gone
        // does nothing.
        auto *box = new widget::SCheckbox(
            [notifier](bool on) {
                if (notifier)
                    notifier->setApplyDue(on);
            },
            n.applyDue, boxOptions, content);
        box->setObjectName(QStringLiteral("borcAlacakApplyDue"));
        auto *holder = new QWidget(content);
        auto *line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(box);
        // The stretch takes the spare width, keeping the box at the start of the row.
        line->addStretch(1);
        holder->setMinimumHeight(50);
        m_frame->addRow(QStringLiteral("vade"), QStringLiteral("event_available"),
                        Lang::txt(QStringLiteral("vade")), holder);
        m_dueBox = box;
    }
    endAccountForm(*m_frame, m_notifier, n.showsDueDay());
}

QCoro::Task<bool> openBorclandirAlacaklandir(QPointer<QWidget> context, ServerRecord member,
                                             QString direction)
{
    if (!context)
        co_return false;
    // Two values are accepted: "in" makes `credit` true and picks the "alacaklandir" title, "out"
    // picks "borclandir". Anything else, an empty string included, returns false before a dialog
    // opens.
    const bool credit = direction == balance_posting::kDirectionIn;
    if (!credit && direction != balance_posting::kDirectionOut)
        co_return false;
    const QList<ServerRecord> branches = entry_form::appBranchState().branches;
    core::DialogOptions options;
    options.title =
        Lang::txt(credit ? QStringLiteral("alacaklandir") : QStringLiteral("borclandir"));
    options.constraints = QSize(kBorcPageMaxWidth, 900);
    auto shown = entry_form::openPageDialog(
        context.data(), std::move(options),
        [member = std::move(member), direction, branches]() -> QWidget * {
            // `member` is copied out of the closure, not moved, so running the builder again would
            // still give a complete page.
            auto *page = new BorclandirAlacaklandirPage(member, direction);
            page->setMinimumSize(QSize(320, 360));
            page->start(branches);
            return page;
        });
    co_return co_await std::move(shown);
}

} // namespace finans
