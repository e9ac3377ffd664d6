/*
 * Lets the user pick a food, put it into day-and-meal slots of a plan, and change or remove foods
 * already there. The picker numbers its requests through one shared counter, so a reply overtaken
 * by a newer request is dropped before it reaches the list. The add and item dialogs keep their
 * ticks in a model object (m_selection, m_choice): a tap changes the model, then refresh() copies
 * it back into the boxes and texts. Their save() checks the input first, builds the items from
 * that model and hands the call to send(), which reports the result and closes the dialog.
 */
#include "module/diyetisyen/view/page/plan_food_dialogs.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "page/message_dialog.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <variant>

namespace diyetisyen {

using core::Lang;

namespace {

// Reads the name from a nested object, as in {"besin": {"name": ...}}. A missing key or a value of
// another type gives an empty string, since each JSON step falls back to an empty value.
QString fdName(const QJsonObject &record, const char *key)
{
    return record.value(QString::fromLatin1(key))
        .toObject()
        .value(QStringLiteral("name"))
        .toString();
}

// The amount as it goes out, or the message that refuses it.
std::variant<QString, QString> fdAmount(const QString &typed)
{
    // Both alternatives are QString, so the index alone tells them apart: 0 holds the amount to
    // send, 1 the message to show. Callers must test index() before std::get. Text of blanks only
    // counts as no amount and gets its own message.
    if (typed.trimmed().isEmpty())
        return std::variant<QString, QString>(std::in_place_index<1>,
                                              Lang::txt(QStringLiteral("miktar_girin")));
    // planAmountText() decides both whether the amount is acceptable and how it is written, so its
    // result is sent rather than the typed text.
    if (const std::optional<QString> sent = planAmountText(typed))
        return std::variant<QString, QString>(std::in_place_index<0>, *sent);
    return std::variant<QString, QString>(std::in_place_index<1>,
                                          Lang::txt(QStringLiteral("miktar_pozitif_olmali")));
}

} // namespace

// Each entry carries its whole portion object as item data, so callers can read the id to send and
// the amount for the gram total from currentData(). Refilling emits currentIndexChanged, so
// connect handlers that need other widgets after this call.
void fillPortions(QComboBox *box, const QJsonValue &portions, const QString &selectedId)
{
    box->clear();
    for (const QJsonValue entry : portions.toArray()) {
        const QJsonObject portion = entry.toObject();
        box->addItem(portion.value(QStringLiteral("name")).toString(), portion);
    }
    // QComboBox selects the first entry by itself when an empty box is filled. Resetting to -1
    // leaves the box without a choice when no id matches, and both save() methods refuse that
    // state instead of sending a portion nobody picked.
    box->setCurrentIndex(-1);
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toJsonObject().value(QStringLiteral("id")).toString() == selectedId)
            box->setCurrentIndex(i);
    }
}

// ---- picker ----

BesinSecDialog::BesinSecDialog(QWidget *window)
    : PlanDialog(window, Lang::txt(QStringLiteral("besim_secim")), QString(),
                 tmpl::getColors().primary)
{
    setObjectName(QStringLiteral("besinSecDialog"));
    QVBoxLayout *column = this->column();
    auto *scroll = new QScrollArea(card());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(56);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row has no parent until setWidget() hands it to the scroll area, which then owns it. Its
    // layout is installed first and found again through layout() in rebuildCategories().
    m_categoryRow = new QWidget;
    new QHBoxLayout(m_categoryRow);
    scroll->setWidget(m_categoryRow);
    column->addWidget(scroll);
    m_list = new QListWidget(card());
    m_list->setObjectName(QStringLiteral("besinSecList"));
    m_list->setMinimumHeight(260);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseFood(m_list->row(item)); });
    column->addWidget(m_list);
    m_search = new QLineEdit(card());
    m_search->setObjectName(QStringLiteral("besinSecSearch"));
    m_search->setPlaceholderText(Lang::txt(QStringLiteral("besin_arama")));
    // textEdited fires for the user's typing but not for setText(), so filling the field from code
    // starts no search.
    connect(m_search, &QLineEdit::textEdited, this, &BesinSecDialog::search);
    column->addWidget(m_search);
    // This stays the last step: the task starts running at once, and what follows its reply uses
    // the category row and the list created above.
    core::fireAndForget(init(), "food picker");
}

// Loads the categories, then opens the first one so that the list does not start empty. A failed
// or overtaken reply leaves the row without buttons, and an empty category list starts no food
// request.
QCoro::Task<> BesinSecDialog::init()
{
    QPointer<BesinSecDialog> self(this);
    // The number is taken before the call starts. Category, food and search requests draw from the
    // same counter, so taking a new number outdates whichever of them is still running.
    const quint64 request = m_requests.next();
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_requests, request, [this] { return m_kategoriApi.kategoriler(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self || !outcome.latest || !outcome.ok())
        co_return;
    for (const core::ServerRecord &record : outcome.result.items)
        m_categories.append(record.fields());
    rebuildCategories();
    if (!m_categories.isEmpty())
        chooseCategory(m_categories.first().value(QStringLiteral("objectId")).toString());
}

// Rebuilds every button because the chosen category is marked by its colour alone. It clears the
// row, so it must not run inside a click handler of one of these buttons; chooseCategory() queues
// it for that reason.
void BesinSecDialog::rebuildCategories()
{
    QLayout *row = m_categoryRow->layout();
    widget::clearLayout(row);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    for (const QJsonObject &category : std::as_const(m_categories)) {
        const QString id = category.value(QStringLiteral("objectId")).toString();
        const bool chosen = id == m_categoryId;
        QPushButton *button = widget::flatButton(category.value(QStringLiteral("name")).toString(),
                                                 chosen ? colors.secondary : colors.primary,
                                                 Qt::white, m_categoryRow);
        button->setObjectName(QStringLiteral("besinSecKategori_") + id);
        // The id is captured by value, as the loop variable is gone by the time the button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, id] { chooseCategory(id); });
        row->addWidget(button);
    }
}

void BesinSecDialog::chooseCategory(const QString &categoryId)
{
    m_categoryId = categoryId;
    QPointer<BesinSecDialog> self(this);
    // The click that led here may still be running in a button of this very row. The queued call
    // rebuilds the row after that handler has returned, so the button and the id captured in its
    // handler stay alive until then.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->rebuildCategories();
        },
        Qt::QueuedConnection);
    // The call object holds its own copy of the id, because the task outlives this method and the
    // reference it was given.
    core::fireAndForget(
        loadFoods([this, categoryId] { return m_besinApi.kategoridenBesinler(categoryId); }, false),
        "category foods");
}

// Each edit sends its own request without a delay. Typing "a" and then "ab" starts two searches,
// and the reply to "a" is dropped even if it arrives last.
void BesinSecDialog::search(const QString &text)
{
    if (text.isEmpty()) {
        m_requests.next(); // a search still under way is answered too late
        m_found.clear();
        // The outdated reply returns from loadFoods() before it resets this flag, so it has to be
        // cleared here.
        m_loading = false;
        showFoods();
        return;
    }
    core::fireAndForget(loadFoods([this, text] { return m_besinApi.besinAra(text); }, true),
                        "food search");
}

// Common path of category and search requests. It takes `call` by value, so the function lives in
// the coroutine as long as the request needs it.
QCoro::Task<> BesinSecDialog::loadFoods(std::function<QCoro::Task<core::RestResult>()> call,
                                        bool searching)
{
    QPointer<BesinSecDialog> self(this);
    const quint64 request = m_requests.next();
    m_loading = true;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_requests, request, std::move(call));
    const core::CallOutcome outcome = co_await std::move(waiting);
    // An overtaken reply leaves m_loading alone: the flag now belongs to the newer request, or
    // search() has already cleared it.
    if (!self || !outcome.latest)
        co_return;
    m_loading = false;
    QList<QJsonObject> foods;
    for (const core::ServerRecord &record : outcome.result.items)
        foods.append(record.fields());
    // The two kinds fail differently. A failed search keeps the previous results, while a failed
    // category load empties the list, since the old foods would otherwise appear under the newly
    // chosen category.
    if (searching) {
        if (outcome.ok())
            m_found = foods;
    } else {
        m_categoryFoods = outcome.ok() ? foods : QList<QJsonObject>();
    }
    showFoods();
}

// Found foods take precedence over those of the category. m_shown is a copy in the same order as
// the list rows, which lets chooseFood() turn a row number back into a food; change the two
// together.
void BesinSecDialog::showFoods()
{
    m_shown = m_found.isEmpty() ? m_categoryFoods : m_found;
    // QScrollArea puts its widget inside a viewport, so the first parent is the viewport and the
    // second the scroll area. Hiding the latter also frees the height of the category row while
    // search results show.
    m_categoryRow->parentWidget()->parentWidget()->setVisible(m_found.isEmpty());
    m_list->clear();
    for (const QJsonObject &food : std::as_const(m_shown))
        m_list->addItem(food.value(QStringLiteral("name")).toString());
}

// The row is checked against m_shown, so a call with -1 or a row past the end leaves the dialog
// open with no choice. m_chosen is set before closing, so the opener can read it as soon as the
// dialog ends.
void BesinSecDialog::chooseFood(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    m_chosen = m_shown.at(row);
    closeWith(true);
}

// ---- add ----

BesinEkleSlotDialog::BesinEkleSlotDialog(QWidget *window, QString planId, QJsonObject food,
                                         QList<QJsonObject> groups, QList<QJsonObject> meals,
                                         std::optional<QString> groupId, QString mealId)
    : PlanDialog(window, food.value(QStringLiteral("name")).toString(),
                 Lang::txt(QStringLiteral("besin_ekle")), tmpl::getColors().primary)
    , m_planId(std::move(planId))
    , m_food(std::move(food))
    , m_groups(std::move(groups))
    , m_meals(std::move(meals))
{
    setObjectName(QStringLiteral("besinEkleSlotDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // m_mealIds keeps the order of m_meals, and the boxes of each group are built in that order
    // too. refresh() relies on this when it uses one index for both the box and the id.
    for (const QJsonObject &meal : std::as_const(m_meals))
        m_mealIds.append(meal.value(QStringLiteral("objectId")).toString());
    // A caller that names a group gets that one slot ticked in advance. Only the model is set
    // here; the boxes do not exist yet and receive the tick from refresh() at the end of the
    // constructor.
    if (groupId)
        m_selection.setMeal(*groupId, mealId, true);
    QVBoxLayout *column = this->column();
    auto *row = new QHBoxLayout;
    m_amount = new QLineEdit(QStringLiteral("1"), card());
    m_amount->setObjectName(QStringLiteral("besinEkleAmount"));
    m_amount->setFixedWidth(100);
    m_amount->setPlaceholderText(Lang::txt(QStringLiteral("miktar")));
    row->addWidget(m_amount);
    row->addWidget(widget::textLabel(QStringLiteral("×"), 16, true, colors.onSurface, card()));
    m_portion = new QComboBox(card());
    m_portion->setObjectName(QStringLiteral("besinEklePortion"));
    m_portion->setPlaceholderText(Lang::txt(QStringLiteral("porsiyon")));
    fillPortions(m_portion, m_food.value(QStringLiteral("portions")), QString());
    row->addWidget(m_portion, 1);
    column->addLayout(row);
    auto *buttons = new QHBoxLayout;
    QPushButton *all = widget::flatButton(Lang::txt(QStringLiteral("tumunu_sec")), Qt::transparent,
                                          colors.primary, card(), QStringLiteral("select_all"));
    all->setObjectName(QStringLiteral("besinEkleAll"));
    connect(all, &QPushButton::clicked, this, &BesinEkleSlotDialog::selectAll);
    QPushButton *none = widget::flatButton(Lang::txt(QStringLiteral("temizle")), Qt::transparent,
                                           colors.primary, card(), QStringLiteral("clear_all"));
    connect(none, &QPushButton::clicked, this, &BesinEkleSlotDialog::clearAll);
    buttons->addWidget(all);
    buttons->addWidget(none);
    column->addLayout(buttons);

    auto *scroll = new QScrollArea(card());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(240);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    auto *days = new QVBoxLayout(list);
    for (const QJsonObject &group : std::as_const(m_groups)) {
        const QString id = group.value(QStringLiteral("objectId")).toString();
        auto *box = new QCheckBox(group.value(QStringLiteral("name")).toString(), list);
        box->setObjectName(QStringLiteral("besinEkleGroup_") + id);
        box->setStyleSheet(QStringLiteral("font-weight:700;"));
        // toggled also fires when refresh() sets a box from code. Say a group has 3 of 3 meals
        // ticked and the user unticks one: refresh() then unticks the group box, and without the
        // guard setGroup(id, false) would remove the other 2 meals as well.
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
            if (!m_refreshing)
                setGroup(id, on);
        });
        days->addWidget(box);
        auto *count = widget::textLabel(QString(), 12, false, QColor(0x2e, 0x7d, 0x32), list);
        days->addWidget(count);
        auto *meals = new QWidget(list);
        // The meals wrap: a narrow dialog shows every one without scrolling sideways.
        auto *mealRow = new widget::FlowLayout(meals, 8, 4);
        mealRow->setContentsMargins(24, 0, 0, 0);
        QList<QCheckBox *> mealBoxes;
        for (const QJsonObject &meal : std::as_const(m_meals)) {
            const QString mealKey = meal.value(QStringLiteral("objectId")).toString();
            auto *mealBox = new QCheckBox(meal.value(QStringLiteral("name")).toString(), meals);
            connect(mealBox, &QCheckBox::toggled, this, [this, id, mealKey](bool on) {
                if (!m_refreshing)
                    setMeal(id, mealKey, on);
            });
            mealRow->addWidget(mealBox);
            mealBoxes.append(mealBox);
        }
        days->addWidget(meals);
        // Filled for each entry of m_groups under its objectId. refresh() looks the widgets up by
        // the same ids and uses the pointers without a null test, so a group must not be skipped
        // here.
        m_groupBoxes.insert(id, box);
        m_groupCounts.insert(id, count);
        m_mealBoxes.insert(id, mealBoxes);
    }
    days->addStretch(1);
    // The scroll area takes ownership of the list, which was created without a parent. It is
    // handed over once its layout is filled.
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    m_summary = new QLabel(card());
    m_summary->setObjectName(QStringLiteral("besinEkleSummary"));
    m_summary->setStyleSheet(QStringLiteral("background:#e8f5e9;border-radius:8px;padding:6px;"));
    column->addWidget(m_summary);
    addMainButton(Lang::txt(QStringLiteral("kaydet")), colors.primary, QStringLiteral("save"),
                  QStringLiteral("besinEkleSave"),
                  [this] { core::fireAndForget(save(), "plan food add"); });
    // Needs the maps and the summary label, so it comes after all of them are built.
    refresh();
}

// Writes the model into the widgets, never the other way round. Each method of this dialog that
// changes m_selection ends with it; code that changes the model through selection() does not get
// this update by itself.
void BesinEkleSlotDialog::refresh()
{
    // Set for the whole pass, as each setChecked() below may emit toggled and lead back into
    // setGroup() or setMeal().
    m_refreshing = true;
    for (const QJsonObject &group : std::as_const(m_groups)) {
        const QString id = group.value(QStringLiteral("objectId")).toString();
        const int n = m_selection.countOf(id);
        // The group box is ticked when all its meals are: with 3 meals, 3 ticks it and 2 does not.
        // The n > 0 part matters for a plan without meals, where 0 == 0 would tick every group.
        m_groupBoxes.value(id)->setChecked(n == m_meals.size() && n > 0);
        m_groupCounts.value(id)->setText(n > 0 ? QString::number(n) + u' ' +
                                                     Lang::txt(QStringLiteral("ogun_secili"))
                                               : QString());
        m_groupCounts.value(id)->setVisible(n > 0);
        const QList<QCheckBox *> &meals = m_mealBoxes.value(id);
        for (int i = 0; i < meals.size(); ++i)
            meals.at(i)->setChecked(m_selection.isTicked(id, m_mealIds.at(i)));
    }
    m_summary->setText(QString::number(m_selection.countTotalSelected()) + u' ' +
                       Lang::txt(QStringLiteral("ogun_secildi")));
    m_summary->setVisible(!m_selection.isEmpty());
    m_refreshing = false;
}

// Passes every group id with every meal id, so 7 groups and 5 meals give 35 slots.
void BesinEkleSlotDialog::selectAll()
{
    QStringList groups;
    for (const QJsonObject &group : std::as_const(m_groups))
        groups.append(group.value(QStringLiteral("objectId")).toString());
    m_selection.selectAll(groups, m_mealIds);
    refresh();
}

void BesinEkleSlotDialog::clearAll()
{
    m_selection.clear();
    refresh();
}

// Works on the whole group: ticking adds all its meals, including those not ticked before, and
// unticking drops them all.
void BesinEkleSlotDialog::setGroup(const QString &groupId, bool ticked)
{
    if (ticked)
        m_selection.selectGroup(groupId, m_mealIds);
    else
        m_selection.removeGroup(groupId);
    refresh();
}

void BesinEkleSlotDialog::setMeal(const QString &groupId, const QString &mealId, bool ticked)
{
    m_selection.setMeal(groupId, mealId, ticked);
    refresh();
}

// The checks run in the order amount, portion, slots. Each shows one message and returns before
// anything is sent, so the entries stay as they are.
QCoro::Task<> BesinEkleSlotDialog::save()
{
    // send() ignores a second tap as well, but testing here also keeps the messages below from
    // appearing while a request runs.
    if (isBusy())
        co_return;
    const std::variant<QString, QString> amount = fdAmount(m_amount->text());
    if (amount.index() == 1) {
        core::MessageDialog::show(std::get<1>(amount));
        co_return;
    }
    if (m_portion->currentIndex() < 0) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("porsiyon_secin")));
        co_return;
    }
    // One amount and one portion apply to all ticked slots. An empty result is what tells that no
    // slot was ticked.
    const QJsonArray items = m_selection.definedItems(
        m_portion->currentData().toJsonObject().value(QStringLiteral("id")).toString(),
        std::get<0>(amount));
    if (items.isEmpty()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("en_az_bir_ogun_secin")));
        co_return;
    }
    const QString foodId = m_food.value(QStringLiteral("objectId")).toString();
    QCoro::Task<bool> sending =
        send([this, items, foodId] { return m_api.planBesinEkle(items, foodId, m_planId); },
             Lang::txt(QStringLiteral("islem_tamamlandi")));
    // The result is not needed: send() has already shown the outcome and closed the dialog on
    // success. The dialog may be gone by now, so no member may be used after this line.
    co_await std::move(sending);
}

// ---- edit and delete ----

BesinItemDialog::BesinItemDialog(QWidget *window, QJsonObject item, const QList<QJsonObject> &items,
                                 bool remove)
    : PlanDialog(window,
                 remove ? Lang::txt(QStringLiteral("tanimli_besin_sil")) : fdName(item, "besin"),
                 fdName(item, "grup") + QStringLiteral(" - ") + fdName(item, "ogun"),
                 remove ? QColor(0xc6, 0x28, 0x28) : tmpl::getColors().primary)
    , m_item(std::move(item))
    , m_others(sameFoodItems(items, m_item))
    , m_choice(m_item.value(QStringLiteral("objectId")).toString())
    , m_remove(remove)
{
    // The base class and m_item are initialised before this body. The title and subtitle read
    // `item` before it is moved from, and m_others and m_choice read m_item, which works because
    // m_item is declared ahead of them.
    setObjectName(remove ? QStringLiteral("besinSilDialog") : QStringLiteral("besinDuzenleDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QColor red(0xc6, 0x28, 0x28);
    const QJsonObject portion = m_item.value(QStringLiteral("porsiyon")).toObject();
    QVBoxLayout *column = this->column();
    // Delete mode creates no amount field, portion box or total, so their pointers stay null. The
    // accessors for them then return null, and refresh() and save() must not touch them in that
    // mode.
    if (remove) {
        column->addWidget(widget::textLabel(fdName(m_item, "besin"), 15, true, red, card()));
    } else {
        const QString name = portion.value(QStringLiteral("name")).toString();
        column->addWidget(widget::textLabel(
            Lang::txt(QStringLiteral("mevcut_degerler")) + QStringLiteral(": ") +
                storedAmountText(m_item.value(QStringLiteral("amount"))) + QStringLiteral(" × ") +
                (name.isEmpty() ? QStringLiteral("-") : name),
            13, false, colors.onSurface, card()));
        column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("yeni_degerler")), 13, true,
                                            colors.onSurface, card()));
        auto *row = new QHBoxLayout;
        // The stored amount as it is: 1.5 portions stay 1.5, so an unchanged save keeps them.
        m_amount = new QLineEdit(storedAmountText(m_item.value(QStringLiteral("amount"))), card());
        m_amount->setObjectName(QStringLiteral("besinDuzenleAmount"));
        m_amount->setFixedWidth(100);
        connect(m_amount, &QLineEdit::textChanged, this, &BesinItemDialog::refresh);
        row->addWidget(m_amount);
        row->addWidget(widget::textLabel(QStringLiteral("×"), 16, true, colors.onSurface, card()));
        m_portion = new QComboBox(card());
        m_portion->setObjectName(QStringLiteral("besinDuzenlePortion"));
        // The ids sit under different keys: the item's own portion has "objectId", the entries on
        // offer have "id". If the stored portion is no longer offered, the box stays without a
        // choice and save() asks for one.
        fillPortions(m_portion, m_item.value(QStringLiteral("portions")),
                     portion.value(QStringLiteral("objectId")).toString());
        // Connected after the box is filled. Earlier, the selection made by fillPortions() would
        // call refresh() while m_note is still uninitialised.
        connect(m_portion, &QComboBox::currentIndexChanged, this, &BesinItemDialog::refresh);
        row->addWidget(m_portion, 1);
        column->addLayout(row);
        m_total = widget::textLabel(QString(), 13, true, QColor(0x2e, 0x7d, 0x32), card());
        m_total->setObjectName(QStringLiteral("besinDuzenleTotal"));
        column->addWidget(m_total);
    }
    if (!m_others.isEmpty()) {
        column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("diger_gruplarda_da_var")), 13,
                                            true, colors.primary, card()));
        auto *scroll = new QScrollArea(card());
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setMaximumHeight(200);
        auto *list = new QWidget;
        auto *lines = new QVBoxLayout(list);
        for (const QJsonObject &other : std::as_const(m_others)) {
            const QString id = other.value(QStringLiteral("objectId")).toString();
            // The label reads group - meal - amount × portion, so the user sees what the other
            // item holds now before ticking it to be changed or removed.
            auto *box = new QCheckBox(fdName(other, "grup") + QStringLiteral(" - ") +
                                          fdName(other, "ogun") + QStringLiteral(" - ") +
                                          storedAmountText(other.value(QStringLiteral("amount"))) +
                                          QStringLiteral(" × ") + fdName(other, "porsiyon"),
                                      list);
            connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
                m_choice.setTicked(id, on);
                refresh();
            });
            lines->addWidget(box);
            // Appended in the order of m_others, as refresh() matches box i with item i.
            m_otherBoxes.append(box);
        }
        scroll->setWidget(list);
        column->addWidget(scroll);
        auto *buttons = new QHBoxLayout;
        QPushButton *all = widget::flatButton(Lang::txt(QStringLiteral("tumunu_sec")),
                                              Qt::transparent, colors.primary, card());
        connect(all, &QPushButton::clicked, this, &BesinItemDialog::selectAll);
        // Both modes run onlyThis(); just the label differs.
        QPushButton *only = widget::flatButton(
            Lang::txt(remove ? QStringLiteral("tumunu_temizle") : QStringLiteral("sadece_bu")),
            Qt::transparent, colors.primary, card());
        connect(only, &QPushButton::clicked, this, &BesinItemDialog::onlyThis);
        buttons->addWidget(all);
        buttons->addWidget(only);
        column->addLayout(buttons);
    }
    m_note = widget::textLabel(QString(), 12, false, QColor(0xe6, 0x51, 0x00), card());
    m_note->setObjectName(QStringLiteral("besinItemNote"));
    column->addWidget(m_note);
    addMainButton(Lang::txt(remove ? QStringLiteral("sil") : QStringLiteral("guncelle")),
                  remove ? red : colors.primary,
                  remove ? QStringLiteral("delete") : QStringLiteral("save"),
                  QStringLiteral("besinItemSave"),
                  [this] { core::fireAndForget(save(), "plan food change"); });
    // Fills the note and, in edit mode, the total, both of which were created with empty text.
    refresh();
}

// Brings the boxes, the note and the total in line with m_choice and the typed values. It runs at
// each edit of the amount, change of portion and tick, so it has to cope with half-typed input.
void BesinItemDialog::refresh()
{
    for (int i = 0; i < m_otherBoxes.size(); ++i) {
        QCheckBox *box = m_otherBoxes.at(i);
        // Setting a box from code would emit toggled, whose handler changes m_choice and calls
        // refresh() again. The blocker lasts for one pass of the loop, so the user's own taps
        // still get through.
        const QSignalBlocker block(box);
        box->setChecked(
            m_choice.contains(m_others.at(i).value(QStringLiteral("objectId")).toString()));
    }
    // The count comes from the same ids() that save() sends, so the note matches the number of
    // items affected.
    m_note->setText(Lang::txt(QStringLiteral("toplam")) + u' ' +
                    QString::number(m_choice.ids().size()) + u' ' +
                    Lang::txt(m_remove ? QStringLiteral("besin_silinecek")
                                       : QStringLiteral("besin_guncellenecek")));
    // m_total stands for edit mode here: the amount field and portion box exist exactly when it
    // does.
    if (m_total) {
        // The typed amount times the portion's own amount: 1.5 of a portion of 200 shows 300. Text
        // that cannot be read counts as 0, and with no portion chosen the second factor is 0 too,
        // but then the label is hidden.
        const double grams =
            PlanHelper::readNumber(m_amount->text()).value_or(0.0) *
            m_portion->currentData().toJsonObject().value(QStringLiteral("amount")).toDouble();
        m_total->setVisible(m_portion->currentIndex() >= 0);
        m_total->setText(Lang::txt(QStringLiteral("toplam_gramaj")) + QStringLiteral(": ") +
                         PlanHelper::decimalText(grams) + u' ' + Lang::txt(QStringLiteral("gr")));
    }
}

void BesinItemDialog::selectAll()
{
    m_choice.selectAll(m_others);
    refresh();
}

void BesinItemDialog::onlyThis()
{
    m_choice.onlyThis();
    refresh();
}

// Serves both modes. Deleting needs just the ids, so it skips the amount and portion checks and
// leaves `items` empty.
QCoro::Task<> BesinItemDialog::save()
{
    if (isBusy())
        co_return;
    QJsonArray items;
    if (!m_remove) {
        const std::variant<QString, QString> amount = fdAmount(m_amount->text());
        if (amount.index() == 1) {
            core::MessageDialog::show(std::get<1>(amount));
            co_return;
        }
        if (m_portion->currentIndex() < 0) {
            core::MessageDialog::show(Lang::txt(QStringLiteral("porsiyon_secin")));
            co_return;
        }
        const QString portionId =
            m_portion->currentData().toJsonObject().value(QStringLiteral("id")).toString();
        // Every chosen item gets the same new portion and amount: 3 chosen ids give 3 entries that
        // differ in itemId alone. Amounts the other items held before are replaced.
        for (const QString &id : m_choice.ids())
            items.append(QJsonObject{{QStringLiteral("itemId"), id},
                                     {QStringLiteral("portionId"), portionId},
                                     {QStringLiteral("amount"), std::get<0>(amount)}});
    }
    // The request works on copies taken now, so a tick changed while it runs does not alter what
    // is sent.
    const QStringList ids = m_choice.ids();
    const bool remove = m_remove;
    QCoro::Task<bool> sending =
        send([this, remove, ids,
              items] { return remove ? m_api.planBesinSil(ids) : m_api.planBesinGuncelle(items); },
             Lang::txt(remove ? QStringLiteral("besin_silindi")
                              : QStringLiteral("besinler_guncellendi")));
    co_await std::move(sending);
}

} // namespace diyetisyen
