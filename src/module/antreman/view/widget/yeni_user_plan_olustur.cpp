/*
 * Puts up a button that opens an overlay dialog, collects the data for a new training plan in it
 * and sends them to the server. The dialog has two halves: the form, and a searchable, paged
 * template list that can prefill part of that form. Typed texts are written straight into the
 * button and so outlast a dialog, while level, goal, dates, health answers and the chosen template
 * belong to one opening. On the press of the create button everything is gathered into one form
 * object, checked, and sent by a coroutine. A success tells the host, opens the editor and closes
 * the dialog; a failure leaves it open with its entries. Both server calls check that the dialog
 * is still alive before touching it.
 */
#include "module/antreman/view/widget/yeni_user_plan_olustur.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/antreman/view/page/antreman_plan_duzenle.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/drop_down_model.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace antreman {

using core::Lang;

namespace {

// Window width in pixels from which form and templates stand side by side: 768 gives two columns,
// 767 stacks them.
constexpr int kYpWide = 768;
// The position in this list is the index into `m_health` and the number in the check box's object
// name. `form()` reads the answers by the same positions, so a reordering has to be made in both
// places. The last entry is asked of women only.
const char *const kHealthKeys[5] = {"bel_rahatsizligi", "diz_rahatsizligi", "omuz_rahatsizligi",
                                    "kalp_rahatsizligi", "hamile"};

QLabel *ypLabel(const QString &key, QWidget *parent)
{
    return widget::textLabel(Lang::txt(key), 13, true, tmpl::getColors().onSurface, parent);
}

// The choice's `objectId` becomes the entry's id, by which the drop-down callbacks find the full
// choice again with `findChoice`.
QList<widget::SDropDownModel> ypEntries(const QList<PlanChoice> &list)
{
    QList<widget::SDropDownModel> out;
    for (const PlanChoice &choice : list)
        out.append({choice.objectId, choice.name});
    return out;
}

// Returns rich text, so the text is escaped here and callers pass it in plain; escaping it before
// as well would show the entities literally. The non-breaking spaces keep some coloured background
// on both sides of the text.
QString ypChip(const QString &text)
{
    return QStringLiteral("<span style='background:#e8eaf6;color:#303f9f;'>&nbsp;%1&nbsp;</span>")
        .arg(text.toHtmlEscaped());
}

} // namespace

YeniUserPlanOlustur::YeniUserPlanOlustur(const QString &caption, core::ServerRecord user,
                                         std::function<void()> onCreated, QWidget *parent)
    : QPushButton(parent)
    , m_user(std::move(user))
    , m_onCreated(std::move(onCreated))
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    setObjectName(QStringLiteral("yeniUserPlanOlustur"));
    setText(caption);
    setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.onPrimary, 20));
    setMinimumHeight(38);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                                 "font-weight:700;padding:6px 14px;}")
                      .arg(colors.primary.name(), colors.onPrimary.name()));
    // The default opener, replaceable through `setEditorOpener`. The page task is passed to the
    // inner coroutine as a parameter, not captured: parameters live in the coroutine's frame,
    // while the captures would go with the temporary lambda at the end of this statement, before
    // the page is finished.
    m_openEditor = [](QWidget *context, const QString &planId) {
        core::fireAndForget(
            [](QCoro::Task<QVariant> page) -> QCoro::Task<> {
                co_await std::move(page);
            }(core::Manager::openExtrenalPage(ProfilPlanDuzenle(planId), context)),
            "new plan editor");
    };
    connect(this, &QPushButton::clicked, this, [this] { open(); });
}

QWidget *YeniUserPlanOlustur::withMemberSearch(const QString &caption, core::ServerRecord user,
                                               std::function<void()> onCreated, QWidget *parent)
{
    // Has to be read before the next statement, which moves `user` away.
    const bool known = !user.objectId().isEmpty();
    // Without a member the button gets no parent here, because it is handed to the search popup,
    // and the popup is what goes under `parent`.
    auto *button = new YeniUserPlanOlustur(caption, std::move(user), std::move(onCreated),
                                           known ? parent : nullptr);
    if (known)
        return button;
    // The member may be chosen when the button no longer exists, so the callback holds a guarded
    // pointer and does nothing once that is null.
    QPointer<YeniUserPlanOlustur> target(button);
    return new usersearch::UserSelectPopup(
        button,
        [target](const core::ServerRecord &member) {
            if (!target)
                return;
            // The member is set first, since `open()` returns null as long as the `objectId` is
            // empty.
            target->setUser(member);
            target->open();
        },
        std::nullopt, parent);
}

// At most one dialog exists per button: while `m_dialog` is set, a further call returns that same
// dialog. The pointer is guarded and turns null by itself when the dialog is deleted.
YeniPlanDialog *YeniUserPlanOlustur::open()
{
    if (m_dialog)
        return m_dialog;
    if (m_user.objectId().isEmpty())
        return nullptr;
    // The dialog gets its own copies of the member and the callbacks, so a later `setUser` or
    // `setEditorOpener` counts from the next opening on. The button itself goes in by reference,
    // because the texts are edited in place; it must therefore outlive the dialog.
    auto *dialog = new YeniPlanDialog(window(), *this, m_user, m_onCreated, m_openEditor);
    m_dialog = dialog;
    dialog->open();
    // Waits for the end of the dialog and then deletes it. The dialog can also be destroyed from
    // elsewhere during the wait, hence the guarded pointer and the second check. `deleteLater`
    // leaves the deletion to the event loop, so handlers still running on the dialog can finish.
    core::fireAndForget(
        [](QPointer<YeniPlanDialog> shown) -> QCoro::Task<> {
            co_await widget::dialogFinished(shown.data());
            if (shown)
                shown->deleteLater();
        }(QPointer<YeniPlanDialog>(dialog)),
        "new plan dialog");
    return dialog;
}

// Builds the whole dialog for the window size at this moment; the column direction and the sizes
// set here are not recomputed in this class. Without a window a width of 1000 is assumed.
YeniPlanDialog::YeniPlanDialog(QWidget *window, YeniUserPlanOlustur &owner, core::ServerRecord user,
                               std::function<void()> onCreated,
                               YeniUserPlanOlustur::EditorOpener openEditor)
    : core::OverlayDialog(window, true)
    , m_owner(owner)
    , m_user(std::move(user))
    , m_onCreated(std::move(onCreated))
    , m_openEditor(std::move(openEditor))
{
    setObjectName(QStringLiteral("yeniPlanDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const int width = window ? window->width() : 1000;
    // The card keeps 40 pixels off the window's width, within 300 to 980: a window of 1200 gives
    // 980, one of 800 gives 760, and one of 320 gives 300 rather than 280.
    card()->setFixedWidth(std::max(300, std::min(width - 40, 980)));
    setCardMaximumSize(QSize(980, window ? window->height() - 40 : 760));
    auto *outer = new QVBoxLayout;
    outer->setContentsMargins(18, 14, 18, 14);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("profil_icin_plan_olustur")), 17, true,
                                    colors.onSurface, card());
    outer->addWidget(title);

    auto *scroll = new QScrollArea(card());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both build methods use `m_body` as the parent of their widgets, so it has to exist before
    // they run.
    m_body = new QWidget(scroll);
    auto *columns = new QBoxLayout(
        width >= kYpWide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, m_body);
    columns->setSpacing(16);
    auto *formColumn = new QVBoxLayout;
    auto *templateColumn = new QVBoxLayout;
    columns->addLayout(formColumn, 1);
    columns->addLayout(templateColumn, 1);
    buildForm(formColumn);
    buildTemplates(templateColumn);
    scroll->setWidget(m_body);
    // 560 pixels, or less in a low window: a height of 700 gives 500.
    scroll->setMinimumHeight(std::min(560, window ? window->height() - 200 : 560));
    outer->addWidget(scroll, 1);

    m_busy = new QWidget(card());
    auto *busy = new QVBoxLayout(m_busy);
    busy->addWidget(new widget::BusySpinner(40, m_busy), 0, Qt::AlignCenter);
    m_busy->hide();
    outer->addWidget(m_busy);

    m_create = widget::flatButton(Lang::txt(QStringLiteral("olustur")), colors.primary,
                                  colors.onPrimary, card(), QStringLiteral("add_circle"));
    m_create->setObjectName(QStringLiteral("yeniPlanOlustur"));
    m_create->setMinimumHeight(40);
    connect(m_create, &QPushButton::clicked, this, &YeniPlanDialog::create);
    outer->addWidget(m_create);
    cardLayout()->addLayout(outer);
    refreshForm();
    // Comes last because `loadTemplates` calls `showTemplates` before its first wait, and that
    // uses the labels, grid and pager buttons made by `buildTemplates`.
    core::fireAndForget(loadTemplates(), "plan templates");
}

void YeniPlanDialog::buildForm(QVBoxLayout *column)
{
    QWidget *holder = m_body;
    // Adds a label and a text field bound to one of the button's strings. The field starts with
    // the string's present value, which is how an entry from an earlier opening reappears, and
    // each change is written back at once. The returned controller is needed just where the code
    // later changes the text itself.
    const auto input = [this, column, holder](const char *label, QString &text, const QString &hint,
                                              const char *objectName, int lines = 1) {
        column->addWidget(ypLabel(QLatin1String(label), holder));
        auto *controller = new widget::TextController(text, this);
        // A pointer, because capturing `text` by value would give the connection its own copy and
        // the button's string would stay as it was. The connection ends with the dialog.
        QString *bound = &text;
        connect(controller, &widget::TextController::textChanged, this,
                [bound](const QString &typed) { *bound = typed; });
        widget::STextInput::Options options;
        options.hintText = hint;
        if (lines > 1) {
            options.minLine = lines;
            options.maxLine = lines;
        }
        auto *field = new widget::STextInput(controller, options, holder);
        field->setObjectName(QLatin1String(objectName));
        column->addWidget(field);
        return controller;
    };
    input("plan_adi", m_owner.name, QStringLiteral("plan_adi_girin"), "yeniPlanName");
    input("yas", m_owner.yas, QStringLiteral("yas_girin"), "yeniPlanAge");
    widget::SDropDown::Options options;
    options.useBorder = true;
    column->addWidget(ypLabel(QStringLiteral("seviye"), holder));
    auto *level = new widget::SDropDown(
        ypEntries(seviyeList()),
        [this](std::optional<widget::SDropDownModel> entry) {
            // Keeps the full choice, not just its id; a cleared selection makes the level
            // unanswered again.
            m_level = entry ? findChoice(seviyeList(), entry->objectId) : std::nullopt;
        },
        {}, options, holder);
    level->setObjectName(QStringLiteral("yeniPlanLevel"));
    column->addWidget(level);
    column->addWidget(ypLabel(QStringLiteral("hedef"), holder));
    auto *goal = new widget::SDropDown(
        ypEntries(hedefList()),
        [this](std::optional<widget::SDropDownModel> entry) {
            m_goal = entry ? findChoice(hedefList(), entry->objectId) : std::nullopt;
        },
        {}, options, holder);
    goal->setObjectName(QStringLiteral("yeniPlanGoal"));
    column->addWidget(goal);
    // The order is fixed: `refreshForm` takes the first as the level and the second as the goal.
    m_choiceWidgets = {level, goal};
    // This controller and the next are kept because choosing a template changes their texts from
    // outside the fields.
    m_daysText = input("haftada_kac_gun_yapilacak", m_owner.haftadaKacGun,
                       Lang::txt(QStringLiteral("ornek")) + QStringLiteral(": 3"), "yeniPlanDays");
    m_descriptionText = input("aciklama", m_owner.description, QStringLiteral("aciklama_girin"),
                              "yeniPlanDescription", 3);

    // The dates: today at the earliest, a year ahead at the latest; the day before stands for
    // "not chosen".
    const QDate today = QDate::currentDate();
    QDateEdit *dates[2] = {nullptr, nullptr};
    for (int which = 0; which < 2; ++which) {
        column->addWidget(ypLabel(which == 0 ? QStringLiteral("baslangic_tarihi")
                                             : QStringLiteral("bitis_tarihi"),
                                  holder));
        auto *date = new QDateEdit(holder);
        date->setObjectName(which == 0 ? QStringLiteral("yeniPlanStart")
                                       : QStringLiteral("yeniPlanEnd"));
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // Qt shows the special value text in place of the date when the editor stands at its
        // minimum. With today 10 May the minimum is 9 May and reads as the prompt, while 10 May is
        // the first real choice.
        date->setDateRange(today.addDays(-1), today.addDays(365));
        date->setSpecialValueText(Lang::txt(QStringLiteral("tarih_sec")));
        date->setDate(today.addDays(-1));
        column->addWidget(date);
        dates[which] = date;
    }
    QDateEdit *end = dates[1];
    // `m_start` is set before the end editor is touched, because moving that editor runs its own
    // handler, which compares with `m_start`. Example: the end is 15 May and the start becomes 20
    // May. The end is moved to 19 May, its handler finds that earlier than the start and clears
    // `m_end`, and 19 May becomes the new minimum, shown as the prompt.
    connect(dates[0], &QDateEdit::dateChanged, this, [this, today, end](const QDate &picked) {
        m_start = picked < today ? std::nullopt : std::optional<QDate>(picked);
        // The end is picked from the start on; an end already before it goes back to unchosen.
        const QDate earliest = m_start.value_or(today);
        if (m_end && *m_end < earliest)
            end->setDate(earliest.addDays(-1));
        end->setMinimumDate(earliest.addDays(-1));
    });
    connect(end, &QDateEdit::dateChanged, this, [this, today](const QDate &picked) {
        // A day before the start, or before today while no start is chosen, counts as no choice;
        // the start day itself is accepted.
        m_end = picked < m_start.value_or(today) ? std::nullopt : std::optional<QDate>(picked);
    });

    column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("saglik_durumu")), 14, true,
                                        tmpl::getColors().primary, holder));
    const bool woman = m_user.get(QStringLiteral("isWoman")).toBool();
    for (int which = 0; which < 5; ++which) {
        // The last question is left out for anyone not marked as a woman in the member's record,
        // and its answer then keeps its initial false unless `setHealth` changes it.
        if (which == 4 && !woman)
            break;
        auto *box = new QCheckBox(Lang::txt(QLatin1String(kHealthKeys[which])), holder);
        box->setObjectName(QStringLiteral("yeniPlanHealth%1").arg(which));
        connect(box, &QCheckBox::toggled, this, [this, which](bool on) { m_health[which] = on; });
        column->addWidget(box);
    }
    column->addStretch(1);
}

void YeniPlanDialog::buildTemplates(QVBoxLayout *column)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QWidget *holder = m_body;
    auto *head = new QHBoxLayout;
    head->addWidget(widget::iconLabel(QStringLiteral("folder"), colors.primary, 20, holder));
    head->addWidget(widget::textLabel(Lang::txt(QStringLiteral("sablon_planlar")), 15, true,
                                      colors.onSurface, holder));
    m_count = widget::textLabel(QString(), 12, true, colors.primary, holder);
    m_count->setObjectName(QStringLiteral("yeniPlanTemplateCount"));
    head->addWidget(m_count);
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("hazir_sablonlardan_secin")), 12,
                                        false, colors.onSurfaceVariant, holder));
    // Starts with the search text of the previous opening; `loadTemplates` applies the same text
    // once the templates are there, so field and list agree.
    auto *controller = new widget::TextController(m_owner.search, this);
    connect(controller, &widget::TextController::textChanged, this,
            [this](const QString &typed) { setSearch(typed); });
    widget::STextInput::Options options;
    options.hintText = QStringLiteral("sablon_ara");
    options.prefixIcon =
        widget::iconLabel(QStringLiteral("search"), colors.onSurfaceVariant, 18, nullptr);
    auto *search = new widget::STextInput(controller, options, holder);
    search->setObjectName(QStringLiteral("yeniPlanSearch"));
    column->addWidget(search);

    // An empty holder at first; `showTemplates` fills its grid anew each time.
    m_cards = new QWidget(holder);
    m_cardGrid = new QGridLayout(m_cards);
    m_cardGrid->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_cards);
    m_emptyText = widget::textLabel(QString(), 13, false, colors.onSurfaceVariant, holder);
    m_emptyText->setObjectName(QStringLiteral("yeniPlanTemplatesEmpty"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    column->addWidget(m_emptyText);

    auto *pager = new QHBoxLayout;
    m_previous = widget::flatButton(Lang::txt(QStringLiteral("onceki")), colors.primary,
                                    colors.onPrimary, holder, QStringLiteral("arrow_back"));
    m_previous->setObjectName(QStringLiteral("yeniPlanPrevious"));
    // No range check is needed here or at the next button, since `setPage` ignores a page that
    // does not exist.
    connect(m_previous, &QPushButton::clicked, this, [this] { setPage(m_page - 1); });
    m_pageLabel = widget::textLabel(QString(), 13, true, colors.onSurface, holder);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_next = widget::flatButton(Lang::txt(QStringLiteral("sonraki")), colors.primary,
                                colors.onPrimary, holder, QStringLiteral("arrow_forward"));
    m_next->setObjectName(QStringLiteral("yeniPlanNext"));
    connect(m_next, &QPushButton::clicked, this, [this] { setPage(m_page + 1); });
    pager->addWidget(m_previous);
    pager->addWidget(m_pageLabel, 1);
    pager->addWidget(m_next);
    column->addLayout(pager);
    column->addStretch(1);
}

// Draws the list once in its loading state and again with the answer. A failed call shows the
// error and leaves `m_all` as it was, so the form remains usable without templates.
QCoro::Task<> YeniPlanDialog::loadTemplates()
{
    m_loading = true;
    showTemplates();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [] { return AntremanProfilePlanApi().sablonPlanlar(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // Must stay the first step after the wait: when the dialog is gone, no member may be touched
    // any more.
    if (!outcome.ownerAlive)
        co_return;
    m_loading = false;
    if (outcome.thrown)
        widget::Template::showSystemError(this, *outcome.thrown);
    if (outcome.ok())
        m_all = core::resultObjects(outcome.result.results);
    // Filters with the text as it is now, so what was typed during the load counts too.
    m_shown = searchTemplates(m_all, m_owner.search);
    showTemplates();
}

// Always filters the full list, not the current result, so shortening the text brings templates
// back. The page returns to the first, since the old one may lie beyond the new result: on the
// third page of 20 templates, a search that leaves 3 has just one.
void YeniPlanDialog::setSearch(const QString &text)
{
    m_owner.search = text;
    m_shown = searchTemplates(m_all, text);
    m_page = 0;
    showTemplates();
}

// Pages count from 0. With 20 templates at seven to a page, 0 to 2 are accepted and anything else
// changes nothing.
void YeniPlanDialog::setPage(int page)
{
    if (page < 0 || page >= templatePageCount(int(m_shown.size())))
        return;
    m_page = page;
    showTemplates();
}

// Rebuilds the cards, counter, empty text and pager from `m_all`, `m_shown`, `m_page`, `m_chosen`
// and `m_loading`. Whoever changes one of these has to call it afterwards.
void YeniPlanDialog::showTemplates()
{
    widget::clearLayout(m_cardGrid);
    // Counts all loaded templates, whatever the search leaves of them.
    m_count->setText(
        QStringLiteral("%1 %2").arg(m_all.size()).arg(Lang::txt(QStringLiteral("sablon"))));
    const int shown = int(m_shown.size());
    const int pages = templatePageCount(shown);
    // Held back during the load, when an empty list does not yet mean that there are none. The
    // text tells an empty library from a search without a match.
    m_emptyText->setVisible(!m_loading && shown == 0);
    m_emptyText->setText(Lang::txt(m_all.isEmpty() ? QStringLiteral("sablon_bulunamadi")
                                                   : QStringLiteral("arama_sonucu_bulunamadi")));
    // Gives the position of the page's first template and how many follow: for 10 templates the
    // second page starts at 7 and holds 3.
    const auto [first, count] = templatePage(shown, m_page);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    for (int i = 0; i < count; ++i) {
        const QJsonObject &sablon = m_shown.at(first + i);
        const QString id = sablon.value(QStringLiteral("objectId")).toString();
        // The choice is kept by id, not by position, so the mark survives paging and a new search.
        const bool chosen = m_chosen && *m_chosen == id;
        QStringList chips;
        for (const char *key : {"hedef", "seviye", "cinsiyet"}) {
            const QString value = sablon.value(QLatin1String(key)).toString();
            if (!value.isEmpty())
                chips.append(ypChip(Lang::txt(value)));
        }
        const QJsonValue days = sablon.value(QStringLiteral("haftadaKacGun"));
        // Tests for a missing value, not for zero, so a stored 0 still gets its chip.
        if (!days.isUndefined() && !days.isNull())
            chips.append(ypChip(QStringLiteral("%1 %2/hafta")
                                    .arg(days.toInteger())
                                    .arg(Lang::txt(QStringLiteral("gun")))));
        // Name and mark are filled in by one `arg` call, which replaces both places in a single
        // pass; a name that itself contains %2 is thus left as it is.
        QString html = QStringLiteral("<b>%1</b>%2")
                           .arg(sablon.value(QStringLiteral("name")).toString().toHtmlEscaped(),
                                chosen ? QStringLiteral(" ✔") : QString());
        const QString description = sablon.value(QStringLiteral("description")).toString();
        if (!description.isEmpty())
            html += QStringLiteral("<br><span style='color:#757575'>%1</span>")
                        .arg(QFontMetrics(font())
                                 .elidedText(description, Qt::ElideRight, 360)
                                 .toHtmlEscaped());
        html += QStringLiteral("<br>") + chips.join(u' ');
        auto *card = new QPushButton(m_cards);
        card->setObjectName(QStringLiteral("sablonCard_") + id);
        card->setCursor(Qt::PointingHandCursor);
        auto *text = new QLabel(html, card);
        text->setStyleSheet(
            QStringLiteral("color:%1;background:transparent;").arg(colors.onSurface.name()));
        text->setTextFormat(Qt::RichText);
        text->setAlignment(widget::lineStart());
        text->setWordWrap(true);
        // The label covers the card, so it lets the mouse through and the click reaches the button
        // beneath it.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *cardLayout = new QVBoxLayout(card);
        cardLayout->setContentsMargins(10, 8, 10, 8);
        cardLayout->addWidget(text);
        card->setMinimumHeight(description.isEmpty() ? 72 : 96);
        card->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;border:%2px solid %3;border-radius:8px;"
                           "text-align:left;}")
                .arg(colors.surface.name(), chosen ? QStringLiteral("2") : QStringLiteral("1"),
                     chosen ? QStringLiteral("#3949ab") : QStringLiteral("#d0d0d0")));
        // The position within `m_shown`, not on the page: the first card of the second page stands
        // for 7. It stays valid because the cards are rebuilt whenever `m_shown` changes.
        const int index = first + i;
        connect(card, &QPushButton::clicked, this, [this, index] { chooseTemplate(index); });
        m_cardGrid->addWidget(card, i, 0);
    }
    // The pager appears from the eighth template on.
    const bool paged = shown > kTemplatePageSize;
    m_previous->setVisible(paged);
    m_next->setVisible(paged);
    m_pageLabel->setVisible(paged);
    m_previous->setEnabled(m_page > 0);
    // With 15 templates the second page still has a next one, as 2 * 7 = 14 is below 15; on the
    // third, 21 is not.
    m_next->setEnabled((m_page + 1) * kTemplatePageSize < shown);
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_page + 1).arg(pages));
}

// Choosing the chosen template again takes the choice back but leaves the values it filled in.
// Another template replaces the choice, and fields it has no value for keep what the trainer
// entered.
void YeniPlanDialog::chooseTemplate(int shownIndex)
{
    if (shownIndex < 0 || shownIndex >= m_shown.size())
        return;
    const QJsonObject &sablon = m_shown.at(shownIndex);
    const QString id = sablon.value(QStringLiteral("objectId")).toString();
    if (m_chosen && *m_chosen == id) {
        m_chosen.reset();
    } else {
        m_chosen = id;
        const TemplateFill fill = templateFill(sablon);
        if (fill.hedef)
            m_goal = fill.hedef;
        if (fill.seviye)
            m_level = fill.seviye;
        if (fill.haftadaKacGun)
            m_owner.haftadaKacGun = *fill.haftadaKacGun;
        if (fill.description)
            m_owner.description = *fill.description;
        // The fill changed just the stored values; this brings the drop-downs and text fields in
        // line with them.
        refreshForm();
    }
    showTemplates();
}

// Carries the stored values into the widgets, the opposite direction to the handlers in
// `buildForm`. A text that already matches is not set again.
void YeniPlanDialog::refreshForm()
{
    if (m_choiceWidgets.size() == 2) {
        static_cast<widget::SDropDown *>(m_choiceWidgets[0])
            ->setSelected(m_level ? QVariant(m_level->objectId) : QVariant());
        static_cast<widget::SDropDown *>(m_choiceWidgets[1])
            ->setSelected(m_goal ? QVariant(m_goal->objectId) : QVariant());
    }
    if (m_daysText && m_daysText->text() != m_owner.haftadaKacGun)
        m_daysText->setText(m_owner.haftadaKacGun);
    if (m_descriptionText && m_descriptionText->text() != m_owner.description)
        m_descriptionText->setText(m_owner.description);
}

void YeniPlanDialog::setLevel(const std::optional<PlanChoice> &level)
{
    m_level = level;
    refreshForm();
}

void YeniPlanDialog::setGoal(const std::optional<PlanChoice> &goal)
{
    m_goal = goal;
    refreshForm();
}

// Stores the dates as given. The date editors are not involved, so their handlers, which keep the
// end from lying before the start, do not run.
void YeniPlanDialog::setDates(std::optional<QDate> start, std::optional<QDate> end)
{
    m_start = start;
    m_end = end;
}

void YeniPlanDialog::setHealth(int which, bool on)
{
    // A number outside 0 to 4 is ignored, as it would index past the five answers.
    if (which >= 0 && which < 5)
        m_health[which] = on;
}

// Joins the button's texts with this dialog's choices into a snapshot. Whatever was not chosen
// stays an empty optional, and judging that is left to `newPlanBody`.
NewPlanForm YeniPlanDialog::form() const
{
    NewPlanForm form;
    form.name = m_owner.name;
    form.yas = m_owner.yas;
    form.haftadaKacGun = m_owner.haftadaKacGun;
    form.description = m_owner.description;
    form.seviye = m_level;
    form.hedef = m_goal;
    form.startDate = m_start;
    form.expiryDate = m_end;
    form.bel = m_health[0];
    form.diz = m_health[1];
    form.omuz = m_health[2];
    form.kalp = m_health[3];
    form.hamile = m_health[4];
    form.sablonPlanId = m_chosen;
    return form;
}

void YeniPlanDialog::create()
{
    // Needed besides the disabled button, because `create` is public and can be called without a
    // press.
    if (m_creating)
        return;
    const NewPlanBody body = newPlanBody(form(), m_user.get(QStringLiteral("isWoman")).toBool());
    // A refusal is a translation key. It is shown before anything is locked or sent, so the
    // trainer can correct the form and press again.
    if (!body.refusal.isEmpty()) {
        widget::Template::showToastAlert(this, Lang::txt(body.refusal));
        return;
    }
    // One plan per press: the button is gone until the server has answered.
    m_creating = true;
    m_create->setEnabled(false);
    m_busy->show();
    core::fireAndForget(sending(body.body), "new member plan");
}

// Takes the body by value, since the coroutine runs on after `create` has returned and its local
// body is gone. The call's lambda likewise holds copies of the id and the body and needs nothing
// from the dialog.
QCoro::Task<> YeniPlanDialog::sending(core::OrderedJsonObject body)
{
    const QString memberId = m_user.objectId();
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, [memberId, body] {
        return AntremanProfilePlanApi().createWorkoutPlan(memberId, body);
    });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.ownerAlive)
        co_return;
    // Undone for success and failure alike, so a failed attempt can be repeated at once.
    m_creating = false;
    m_busy->hide();
    m_create->setEnabled(true);
    if (!outcome.ok()) {
        // The notice is shown as it stands, without a lookup as a translation key. Returning here
        // keeps the dialog open with all its entries.
        widget::Template::showToastAlert(this, outcome.failureNotice(), {.useTranslate = false});
        co_return;
    }
    // An answer without an `objectId` gives an empty string: the host is still told and the dialog
    // still closes, but no editor opens.
    const QString planId =
        outcome.result.result.toObject().value(QStringLiteral("objectId")).toString();
    if (m_onCreated)
        m_onCreated();
    if (m_openEditor && !planId.isEmpty())
        m_openEditor(parentWidget(), planId);
    closeWith(true);
}

} // namespace antreman
