/*
 * Builds the page that lists a member's pass blocks, lifts one after a confirmation and adds new
 * ones through a dialog. The outer page owns the notifier and the content widget, and starts the
 * notifier's loading once the content is listening. On a change signal the content compares a text
 * key of what it would draw with the key it last built for, and rebuilds only when they differ.
 * The dialog writes its choices into the notifier as they are made, so its send button passes no
 * values. Code that runs from the dialog or after a wait reaches the notifier through guarded
 * pointers, tested first.
 */
#include "module/geciskontrol/view/profile/gecis_engel_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/geciskontrol/model/member_entry_rules.h"
#include "module/geciskontrol/notifier/gecis_engel_notifier.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace geciskontrol {

using core::Lang;

namespace {

// Shared by the add button, the lift buttons and the dialog's confirm button, so the three stay
// the same red.
const QColor kBlockRed(0xd3, 0x2f, 0x2f);

widget::IconData geIcon(const char *name)
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(QString::fromLatin1(name))};
}

// A given list wins even when it is empty: only an absent one falls back to the branch notifier.
// With neither, the result is an empty list and the page still works, just without branches from
// here.
QList<core::ServerRecord> geBranches(const std::optional<QList<core::ServerRecord>> &given)
{
    if (given)
        return *given;
    if (widget::BranchNotifier *branches = branch::branchNotifier())
        return branches->tesisler();
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// GecisEngelEkleKaldirContent

GecisEngelEkleKaldirContent::GecisEngelEkleKaldirContent(
    ProfilGecisEngelEkleKaldirNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("gecisEngelEkleKaldirContent"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(10, 10, 10, 10);
    m_column->setSpacing(10);
    // The column layout is set on the body before the body goes into the scroll area; QScrollArea
    // does not show a widget whose layout is added afterwards.
    scroll->setWidget(body);
    outer->addWidget(scroll);
    m_notifier->setContext(this);
    // Typing and choosing in the dialog notify too; the page shows nothing of them, so only the
    // list and the busy state rebuild it.
    connect(m_notifier, &core::ChangeNotifier::changed, this, [this] { rebuild(); });
    // The first build cannot wait for a signal, as nothing has changed yet. With m_builtShape
    // still empty, the comparison in rebuild() is skipped and the content is drawn for the current
    // state.
    rebuild();
}

// Joins all that decides the drawing into one string: a first line for the busy state, one for the
// language, then one line per block with its fields split by tabs. Two blocks while idle give four
// lines. Whatever a row newly displays must be added here too, or a change in it alone will not
// redraw the list.
QString GecisEngelEkleKaldirContent::shape() const
{
    QString key = m_notifier->isLoading() ? QStringLiteral("busy") : QStringLiteral("idle");
    // The language: a switch gives every text anew.
    key += u'\n' + Lang::txt(QStringLiteral("engel_ekle"));
    for (const core::ServerRecord &block : m_notifier->engellemeler()) {
        const QJsonValue branchId = block.get(QStringLiteral("branchId"));
        // The branch goes in by its resolved name and not its id, so a row is also redrawn when
        // the name found for the same id changes. A block without a string branchId adds an empty
        // field, which matches the row that then has no branch line.
        key += u'\n' + block.objectId() + u'\t' + block.get(QStringLiteral("message")).toString() +
               u'\t' +
               (branchId.isString() ? m_notifier->getBranchName(branchId.toString()) : QString()) +
               u'\t' + block.get(QStringLiteral("createdAt")).toVariant().toString();
    }
    return key;
}

void GecisEngelEkleKaldirContent::rebuild()
{
    QString next = shape();
    // The key begins with "busy" or "idle" and so is never empty; an empty m_builtShape can only
    // mean that nothing was built yet. Returning here keeps the existing widgets, and with them
    // the scroll position and focus, when a notification changed nothing visible.
    if (!m_builtShape.isEmpty() && next == m_builtShape)
        return;
    m_builtShape = std::move(next);
    widget::clearLayout(m_column);
    // The section is null when there are no blocks, and then only the button or the busy bar is
    // shown.
    if (QWidget *section = buildEngellemelerSection())
        m_column->addWidget(section);
    // The list above stays visible during a request; only the add button gives way to the bar.
    // When loading ends the key goes from "busy" to "idle", which brings the button back through
    // the same path.
    if (m_notifier->isLoading()) {
        m_column->addWidget(widget::busyBar(QStringLiteral("gecisEngelBusy"), this));
    } else {
        auto *button = new widget::SButton(
            Lang::txt(QStringLiteral("engel_ekle")),
            {.onTab = [this] { core::fireAndForget(openAddDialog(), "pass block dialog"); },
             .bgColor = kBlockRed,
             .width = widget::SButton::fill,
             .height = 50});
        button->setObjectName(QStringLiteral("engel_ekle"));
        m_column->addWidget(new widget::SContentPrimaryContainer(button));
    }
    // Takes up the spare height, so a short list stays at the top of the scroll area instead of
    // being spread over it.
    m_column->addStretch(1);
}

// Returns a new widget without a parent, which rebuild() hands to the column, or null when the
// list is empty. The rows are a snapshot: they are not updated in place but replaced as a whole on
// the next rebuild.
QWidget *GecisEngelEkleKaldirContent::buildEngellemelerSection()
{
    const QList<core::ServerRecord> &blocks = m_notifier->engellemeler();
    if (blocks.isEmpty())
        return nullptr;
    const widget::SchemeColors colors = widget::style::scheme();
    const QColor faint = widget::style::withOpacity(colors.textColor(), 0.6);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("engellemeler"));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    for (qsizetype index = 0; index < blocks.size(); ++index) {
        const core::ServerRecord &block = blocks.at(index);
        // The divider goes before every row but the first, so three blocks get two dividers and
        // none hangs at either end.
        if (index > 0)
            rows->addWidget(widget::divider(list));
        auto *row = new QWidget(list);
        row->setObjectName(QStringLiteral("engel_") + block.objectId());
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(4, 6, 4, 6);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *message = widget::textLabel(block.get(QStringLiteral("message")).toString(), 14,
                                            true, colors.textColor(), row);
        message->setObjectName(QStringLiteral("engelMesaj"));
        message->setWordWrap(true);
        message->setAlignment(widget::lineStart());
        texts->addWidget(message);
        const QJsonValue branchId = block.get(QStringLiteral("branchId"));
        // The branch line exists only for a block whose branchId is a string. Otherwise the row
        // holds just the message and the date.
        if (branchId.isString()) {
            QLabel *branch = widget::textLabel(m_notifier->getBranchName(branchId.toString()), 12,
                                               false, faint, row);
            branch->setObjectName(QStringLiteral("engelSube"));
            branch->setAlignment(widget::lineStart());
            texts->addWidget(branch);
        }
        QLabel *date = widget::textLabel(
            leftToRightText(tmpl::Template::getDate(block.get(QStringLiteral("createdAt")),
                                                    QStringLiteral("dd-MM-yyyy HH:mm"))),
            12, false, faint, row);
        date->setObjectName(QStringLiteral("engelTarih"));
        date->setAlignment(widget::lineStart());
        texts->addWidget(date);
        line->addLayout(texts, 1);
        // The click handler keeps its own copy of the id. The `block` reference points into the
        // notifier's list and is good only while this method runs, whereas the button can be
        // pressed much later.
        auto *lift = new widget::SIconButton(
            geIcon("cancel"),
            [this, id = block.objectId()](bool, const QString &) {
                core::fireAndForget(askToLift(id), "lift a pass block");
            },
            {.bgColor = kBlockRed, .iconColor = Qt::white, .hideBorder = true});
        lift->setObjectName(QStringLiteral("engelKaldir"));
        line->addWidget(lift, 0, Qt::AlignVCenter);
        rows->addWidget(row);
    }
    return new widget::SContentPrimaryContainer(list);
}

// The id is taken by value because a coroutine's frame must own what it uses after a wait; a
// reference to the caller's string could dangle once the confirmation is open.
QCoro::Task<> GecisEngelEkleKaldirContent::askToLift(QString blockId)
{
    QPointer<GecisEngelEkleKaldirContent> self(this);
    QPointer<ProfilGecisEngelEkleKaldirNotifier> notifier(m_notifier);
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, [] {});
    const bool confirmed = co_await std::move(asked);
    // The page can be closed while the question is open, so both pointers are tested after the
    // wait and before the call. A refusal ends here with no request sent.
    if (!confirmed || !self || !notifier)
        co_return;
    // Nothing is redrawn by hand afterwards: the list and the busy bar follow from the notifier's
    // change signals through rebuild().
    QCoro::Task<> lifting = notifier->removeEngelKaldir(blockId);
    co_await std::move(lifting);
}

QCoro::Task<> GecisEngelEkleKaldirContent::openAddDialog()
{
    // The dialog's callbacks capture this guarded pointer and not the page, so a callback that
    // runs after the notifier is destroyed finds null and does nothing.
    QPointer<ProfilGecisEngelEkleKaldirNotifier> notifier(m_notifier);
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("gecis_engeli_ekle"));
    options.mode = core::DialogMode::danger;
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("warning"), Qt::white);
    options.autoSize = true;
    options.constraints = QSize(520, 520);
    core::DialogBodyBuilder body = [notifier](core::Context, core::DialogRefresh) -> QWidget * {
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("gecisEngeliEkleBody"));
        if (!notifier)
            return content;
        auto *layout = new QVBoxLayout(content);
        // The drop-down starts from the branch held by the notifier and reports each choice back
        // to it at once. A missing choice is passed on as nullopt, which clears the branch held
        // there.
        auto *branches = new widget::SDropDown(
            notifier->subeDropdownList(),
            [notifier](std::optional<widget::SDropDownModel> chosen) {
                if (notifier)
                    notifier->setBranch(chosen ? std::optional<QString>(chosen->objectId)
                                               : std::nullopt);
            },
            notifier->branch() ? QVariant(*notifier->branch()) : QVariant(QString()),
            // The blank entry is a block of every branch; it says so.
            {.bosEkle = true,
             .emptyLabel = Lang::txt(QStringLiteral("tum_subeler")),
             .useBorder = true});
        branches->setObjectName(QStringLiteral("engelSube"));
        layout->addWidget(new widget::SInputContainer(
            branches, {.title = Lang::txt(QStringLiteral("sube_secin"))}));

        // The message section: a heading with an edit icon over the input.
        auto *section = new QWidget;
        auto *column = new QVBoxLayout(section);
        column->setContentsMargins(0, 0, 0, 0);
        auto *heading = new QHBoxLayout;
        const QColor primary = widget::style::scheme().primary;
        heading->addWidget(widget::iconLabel(QStringLiteral("edit"), primary, 18, section));
        heading->addWidget(widget::textLabel(Lang::txt(QStringLiteral("mesaj")), 14, true,
                                             widget::style::scheme().textColor(), section),
                           1);
        column->addLayout(heading);
        // The input works on the notifier's own message controller, so the text lives in the
        // notifier and not in the dialog. Edits are also reported through updateMessage(); they
        // raise change signals that leave the page's key, and so its widgets, unchanged.
        auto *input = new widget::STextInput(notifier->messageController(),
                                             {.hintText = QStringLiteral("mesajinizi_buraya_yazin"),
                                              .minLine = 3,
                                              .maxLine = 5,
                                              .onChange = [notifier](const QString &text) {
                                                  if (notifier)
                                                      notifier->updateMessage(text);
                                              }});
        input->setObjectName(QStringLiteral("engelMesajInput"));
        column->addWidget(input);
        layout->addWidget(new widget::SContentPrimaryContainer(section));
        return content;
    };
    options.onBottomWidget = [notifier](core::Context context, core::DialogRefresh) {
        // The cast gives null when the context is not an OverlayDialog; the button then still
        // sends the block but closes nothing. The guarded pointer also covers a dialog already
        // destroyed at the time of the click.
        QPointer<core::OverlayDialog> dialog = qobject_cast<core::OverlayDialog *>(context);
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        auto *button = new widget::SButton(Lang::txt(QStringLiteral("giris_engelle")),
                                           {.onTab =
                                                [notifier, dialog] {
                                                    // The block goes out and the dialog closes at
                                                    // once; the page shows its busy bar until the
                                                    // reply is handled.
                                                    if (notifier)
                                                        core::fireAndForget(notifier->setEngelle(),
                                                                            "add a pass block");
                                                    if (dialog)
                                                        dialog->closeWith(true);
                                                },
                                            .bgColor = kBlockRed});
        button->setObjectName(QStringLiteral("giris_engelle"));
        row->addStretch(1);
        row->addWidget(button);
        row->addStretch(1);
        return footer;
    };
    QCoro::Task<QVariant> shown = core::Manager::openDialog(std::move(body), this, options);
    // Waits only for the dialog to close. The value it closed with is ignored, because the footer
    // button has already started the request by then.
    co_await std::move(shown);
}

// ---------------------------------------------------------------------------------------------
// ProfilGecisEngelEkleKaldir

ProfilGecisEngelEkleKaldir::ProfilGecisEngelEkleKaldir(
    core::ServerRecord member, std::optional<QList<core::ServerRecord>> branches, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_notifier(new ProfilGecisEngelEkleKaldirNotifier(geBranches(branches), this))
{
    setObjectName(QStringLiteral("profilGecisEngelEkleKaldir"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The content connects to the notifier in its constructor, so it must exist before init() is
    // started below; otherwise changes signalled early in the loading would pass unseen.
    m_content = new GecisEngelEkleKaldirContent(m_notifier, this);
    layout->addWidget(m_content);
    // The lambda captures nothing and takes its data as parameters. Parameters are copied into the
    // coroutine's frame, while captures belong to the temporary lambda, which is gone after this
    // statement although the coroutine may still be waiting.
    core::fireAndForget(
        [](QPointer<ProfilGecisEngelEkleKaldirNotifier> notifier,
           core::ServerRecord member) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            try {
                QCoro::Task<> starting = notifier->init(member);
                co_await std::move(starting);
            } catch (const std::exception &error) {
                // A failed start is reported as the translated text, a colon and the exception's
                // message. The page stays open and shows whatever the notifier holds.
                core::MessageDialog::show(
                    QString(Lang::txt(QStringLiteral("kullanici_bilgileri_yuklenirken_hata")) +
                            QStringLiteral(": ") + QString::fromUtf8(error.what())));
            }
        }(m_notifier, m_member),
        "pass block page start");
}

} // namespace geciskontrol
