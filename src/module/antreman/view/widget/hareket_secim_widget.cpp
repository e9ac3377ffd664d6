/*
 * Lets the user pick an exercise: a button opens a dialog that shows one muscle group's exercises
 * or the results of a name search as painted tiles, and a clicked tile goes to the button's
 * callback. Opening starts loadGroups, which chooses the first group and so starts loadGroup;
 * typing goes through textChanged and a timer to search. These steps change the state members and
 * lead to rebuild, which alone picks the list and the panel. Group loads share one request
 * sequence and searches have another, so outdated replies are dropped.
 */
#include "module/antreman/view/widget/hareket_secim_widget.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/antreman/model/plan_document.h"
#include "module/antreman/view/page/plan/plan_row_list.h"
#include "module/antreman/view/setting/hareket_card_delegate.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace antreman {

using core::Lang;

namespace {

// One tile per exercise, painted; all tiles are as tall.
class HareketTileDelegate final : public QStyledItemDelegate
{
public:
    // The card is inset by 3 px above and below, so 112 gives a card 106 px tall. The offsets in
    // paint are fixed against that height; change them together.
    static constexpr int kHeight = 112;

    explicit HareketTileDelegate(QObject *parent)
        : QStyledItemDelegate(parent)
        , m_thumbs(new HareketThumbs(this))
    {}

    HareketThumbs *thumbs() const { return m_thumbs; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The tile takes the width the view offers, with 280 as the floor: 0 gives 280, 500 stays
        // 500. The height does not depend on the exercise, which the list's uniform item sizes
        // rely on.
        return {std::max(option.rect.width(), 280), kHeight};
    }

    // Reads the exercise from HareketListModel itself, not through item roles, so the model must
    // be set directly on the view; with another model, or a row past the end, nothing is painted.
    // Places are computed left to right and then mirrored inside the item for right-to-left
    // layouts.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const auto *model = qobject_cast<const HareketListModel *>(index.model());
        if (!model || index.row() >= model->exercises().size())
            return;
        const QJsonObject &exercise = model->exercises().at(index.row());
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const Qt::LayoutDirection direction = option.direction;
        const QRect &item = option.rect;
        // The view paints its other rows with the same painter, so pen, font and hint changes must
        // be undone; a return added before the restore would leak them.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect card = item.adjusted(6, 3, -6, -3);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(card), 10, 10);
        painter->fillPath(outline, (option.state & QStyle::State_MouseOver)
                                       ? colors.primary.lighter(190)
                                       : colors.surface);
        QColor border = colors.outlineOrFallback();
        border.setAlpha(60);
        painter->setPen(border);
        painter->drawPath(outline);
        const int side = HareketThumbs::kSide;
        const bool hasPicture = !exercisePicture(exercise).isEmpty();
        if (hasPicture)
            plancard::picture(painter, m_thumbs, exercise,
                              QRect(card.left() + 10, card.top() + 10, side, side), item,
                              direction);
        // Without a picture the text moves into its place and starts 10 px inside the card.
        const int left = card.left() + 10 + (hasPicture ? side + 10 : 0);
        // Keeps the text clear of the arrow. For an item 300 px wide at x 0 the card spans 6 to
        // 293, the text stops before 253 and the 24 px arrow starts at 259.
        const int right = card.right() - 40;
        QFont bold = option.font;
        bold.setPixelSize(14);
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(colors.onSurface);
        const QFontMetrics metrics(bold);
        const QRect name = QStyle::visualRect(
            direction, item, QRect(left, card.top() + 10, right - left, metrics.height()));
        painter->drawText(name, Qt::AlignVCenter | Qt::AlignLeading,
                          metrics.elidedText(exercise.value(QStringLiteral("name")).toString(),
                                             Qt::ElideRight, name.width()));
        plancard::chips(painter, plancard::exerciseBadges(exercise),
                        QRect(left, card.top() + 14 + metrics.height(), right - left, 22), item,
                        direction);
        const QString description = exercise.value(QStringLiteral("description")).toString();
        if (!description.isEmpty()) {
            QFont small = option.font;
            small.setPixelSize(12);
            painter->setFont(small);
            painter->setPen(QColor(0x75, 0x75, 0x75));
            // The offset of 44 clears the chips: they start at 14 plus the name's height and are
            // 22 px tall, which leaves 8 px between them and the description.
            const QRect text = QStyle::visualRect(
                direction, item, QRect(left, card.top() + 44 + metrics.height(), right - left, 32));
            // Two lines at most, because the tile cannot grow with a long description.
            const QStringList lines = widget::wrappedLines(description, small, text.width(), 2);
            painter->drawText(text, Qt::AlignTop | Qt::AlignLeading, lines.join(u'\n'));
        }
        const QRect arrow = QStyle::visualRect(
            direction, item, QRect(card.right() - 34, card.center().y() - 12, 24, 24));
        painter->drawPixmap(
            arrow, tmpl::MaterialIcon::pixmap(
                       direction == Qt::RightToLeft ? QStringLiteral("arrow_back_ios")
                                                    : QStringLiteral("arrow_forward_ios"),
                       colors.onSurfaceVariant, 20, painter->device()->devicePixelRatioF()));
        painter->restore();
    }

private:
    HareketThumbs *m_thumbs;
};

QWidget *hsNotice(const QString &textKey, const QString &objectName, QWidget *parent)
{
    auto *label = widget::textLabel(Lang::txt(textKey), 15, true, QColor(0x75, 0x75, 0x75), parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

HareketSecimWidget::HareketSecimWidget(const QString &text, HareketSecildi onSelect,
                                       QWidget *parent)
    : QPushButton(parent)
    , m_onSelect(std::move(onSelect))
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    setObjectName(QStringLiteral("hareketSecEkle"));
    setText(text);
    setIcon(tmpl::MaterialIcon::icon(QStringLiteral("search"), colors.onSecondary, 20));
    setMinimumHeight(40);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                                 "font-weight:700;padding:6px 12px;}")
                      .arg(colors.secondary.name(), colors.onSecondary.name()));
    connect(this, &QPushButton::clicked, this, [this] { open(); });
}

// Opens the picker and returns without waiting for it to close. If openDialog comes back without
// having called the builder, the result is null and no groups are fetched.
HareketSecimDialog *HareketSecimWidget::open()
{
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("hareket_secim"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("search"), Qt::white, 22);
    options.constraints = QSize(800, 700);
    options.scrollable = false;
    // The holder is shared with the builder, which may outlive this call. While the dialog is
    // alive, a repeated run of the builder gets the same one back, so its state is kept.
    auto content = std::make_shared<QPointer<HareketSecimDialog>>();
    HareketSecildi onSelect = m_onSelect;
    // The minimum size follows the host window between fixed limits: a host of 700 by 700 gives
    // 640 by 520, no host gives 760 by 600, and a very small one stops at 320 by 420.
    QCoro::Task<QVariant> shown = core::Manager::openDialog(
        [content, onSelect, host = QPointer<QWidget>(window())](core::Context,
                                                                core::DialogRefresh) -> QWidget * {
            // Built once per opening: a fresh state, the search emptied, the groups fetched again.
            if (!*content) {
                *content = new HareketSecimDialog(onSelect);
                // The framed dialog fits its body: the picker asks for its full size, within
                // the window.
                (*content)->setMinimumSize(
                    std::max(320, std::min(760, host ? host->width() - 60 : 760)),
                    std::max(420, std::min(600, host ? host->height() - 180 : 600)));
            }
            return content->data();
        },
        this, options);
    // The task is passed as a parameter, so it lives in the coroutine's frame until the dialog
    // ends; a capture would die with the temporary lambda.
    core::fireAndForget(
        [](QCoro::Task<QVariant> task) -> QCoro::Task<> {
            co_await std::move(task);
        }(std::move(shown)),
        "exercise picker");
    m_dialog = *content;
    // The constructor sends no request, so this call is what starts the first fetch.
    if (m_dialog)
        core::fireAndForget(m_dialog->loadGroups(), "picker groups");
    return m_dialog;
}

// Builds the parts from top to bottom and calls rebuild last, because that reads the progress bar,
// the model, the stack and the search text.
HareketSecimDialog::HareketSecimDialog(HareketSecildi onSelect, QWidget *parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("hareketSecimDialog"));
    setMinimumSize(320, 420);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The buttons are 40 px tall and the row's margins add 10, so a height of 62 leaves 12 px for
    // the horizontal scroll bar.
    auto *bar = new QScrollArea(this);
    bar->setFixedHeight(62);
    bar->setWidgetResizable(true);
    bar->setFrameShape(QFrame::NoFrame);
    bar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bar->setStyleSheet(QStringLiteral("QScrollArea{background:%1;}").arg(colors.primary.name()));
    m_groupBar = new QWidget(bar);
    m_groupBar->setStyleSheet(QStringLiteral("background:%1;").arg(colors.primary.name()));
    auto *barRow = new QHBoxLayout(m_groupBar);
    barRow->setContentsMargins(6, 5, 6, 5);
    barRow->setSpacing(6);
    // The stretch must stay the last item of the row: buildGroupBar inserts the buttons in front
    // of it.
    barRow->addStretch(1);
    bar->setWidget(m_groupBar);
    column->addWidget(bar);

    m_progress = widget::busyBar(QString(), this, widget::kNativeBusyBar);
    m_progress->setFixedHeight(3);
    column->addWidget(m_progress);

    m_stack = new QStackedWidget(this);
    m_model = new HareketListModel(this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("hareketSecimList"));
    m_list->setModel(m_model);
    auto *delegate = new HareketTileDelegate(m_list);
    m_list->setItemDelegate(delegate);
    // The view may then measure one item and use that size for all. This holds only while the
    // delegate's height is the same for every exercise.
    m_list->setUniformItemSizes(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setCursor(Qt::PointingHandCursor);
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex &index) { pick(index.row()); });
    // A picture can arrive after its tile was painted; repainting the whole viewport lets paint
    // draw it then.
    connect(delegate->thumbs(), &HareketThumbs::arrived, m_list->viewport(),
            qOverload<>(&QWidget::update));
    m_stack->addWidget(m_list);
    m_empty = hsNotice(QStringLiteral("hareket_bulunmuyor"), QStringLiteral("hareketSecimEmpty"),
                       m_stack);
    m_stack->addWidget(m_empty);
    m_notFound = hsNotice(QStringLiteral("hareket_bulunamadi"),
                          QStringLiteral("hareketSecimNotFound"), m_stack);
    m_stack->addWidget(m_notFound);
    column->addWidget(m_stack, 1);

    m_search = new widget::TextController(QString(), this);
    widget::STextInput::Options searchOptions;
    searchOptions.hintText = QStringLiteral("hareket_adi_yazin");
    searchOptions.prefixIcon =
        widget::iconLabel(QStringLiteral("search"), colors.onSurfaceVariant, 20, nullptr);
    auto *field = new widget::STextInput(m_search, searchOptions, this);
    field->setObjectName(QStringLiteral("hareketSecimSearch"));
    field->setContentsMargins(10, 8, 10, 8);
    column->addWidget(field);
    connect(m_search, &widget::TextController::textChanged, this, &HareketSecimDialog::textChanged);

    // Each change of the text restarts this single shot, so a search starts only once typing has
    // paused for kSearchDelayMs. It reads the field when it fires.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kSearchDelayMs);
    connect(m_timer, &QTimer::timeout, this,
            [this] { core::fireAndForget(search(m_search->text()), "exercise search"); });
    rebuild();
}

HareketSecimDialog::~HareketSecimDialog() = default;

void HareketSecimDialog::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hidden as a page or tab would be is not closed: only a hidden window ends the picker.
    if (window()->isVisible())
        return;
    // The stopped timer can start no search, and replies still on the way are no longer the
    // latest, so their coroutines return before they change the state.
    m_timer->stop();
    m_searches.invalidate();
    m_groupLoads.invalidate();
}

const QList<QJsonObject> &HareketSecimDialog::shown() const
{
    return m_model->exercises();
}

// Decides which list is wanted. Text of spaces alone counts as no search and leaves the group's
// exercises on show.
bool HareketSecimDialog::searchMode() const
{
    return !m_search->text().trimmed().isEmpty();
}

QWidget *HareketSecimDialog::shownPanel() const
{
    return m_stack->currentWidget();
}

// Makes the buttons anew, as their colours are set at creation from the selection. Each button
// captures an index into m_groups, so this must run whenever m_groups is replaced; loadGroups sees
// to it both for an empty list and, through chooseGroup, for a filled one.
void HareketSecimDialog::buildGroupBar()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *row = static_cast<QHBoxLayout *>(m_groupBar->layout());
    // Not a plain delete: chooseGroup runs from the clicked signal of one of these buttons, and
    // the sender must outlive its own signal.
    for (QPushButton *button : std::as_const(m_groupButtons))
        button->deleteLater();
    m_groupButtons.clear();
    for (int index = 0; index < m_groups.size(); ++index) {
        const QJsonObject &group = m_groups.at(index);
        const bool selected =
            m_selectedGroup && m_selectedGroup->value(QStringLiteral("objectId")) ==
                                   group.value(QStringLiteral("objectId"));
        auto *button = new QPushButton(group.value(QStringLiteral("name")).toString(), m_groupBar);
        button->setObjectName(QStringLiteral("pickerGroup_") +
                              group.value(QStringLiteral("objectId")).toString());
        button->setFixedSize(180, 40);
        button->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:6px;"
                           "font-size:12px;font-weight:600;}")
                .arg(selected ? colors.secondary.name() : colors.surface.name(),
                     selected ? colors.onSecondary.name() : colors.onSurface.name()));
        connect(button, &QPushButton::clicked, this, [this, index] { chooseGroup(index); });
        // Position count() - 1 is just before the stretch: with nothing else in the row the first
        // button goes in at 0 and the next at 1.
        row->insertWidget(row->count() - 1, button);
        m_groupButtons.append(button);
    }
}

// Brings the widgets in line with the state members. An error view comes before both lists, and a
// search comes before the chosen group.
void HareketSecimDialog::rebuild()
{
    m_progress->setVisible(m_loading);
    const QList<QJsonObject> &wanted = searchMode() ? m_results : m_groupExercises;
    // An equal list is left alone, so a change of the panel or progress bar does not set the
    // model's data again.
    if (m_model->exercises() != wanted)
        m_model->setExercises(wanted);
    if (m_errorView) {
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    // The notice needs a finished search without results. After the first typed word m_searching
    // is true and the list panel stays, though empty; a reply with no rows sets it to false and
    // m_notFound is shown.
    if (searchMode())
        m_stack->setCurrentWidget(
            m_searching || !m_results.isEmpty() ? static_cast<QWidget *>(m_list) : m_notFound);
    else
        m_stack->setCurrentWidget(
            m_loading || !m_groupExercises.isEmpty() ? static_cast<QWidget *>(m_list) : m_empty);
}

// Retires an earlier error view and puts the new one into the stack without switching to it, so
// the caller must call rebuild afterwards.
void HareketSecimDialog::showError(const QString &text, std::function<void()> retry)
{
    widget::retireWidget(m_errorView);
    auto *button = shell::retryButton(std::move(retry));
    button->setObjectName(QStringLiteral("hareketSecimRetry"));
    auto *view = new shell::ApiErrorWidget(core::RestResult::failure(text), button);
    view->setObjectName(QStringLiteral("hareketSecimError"));
    m_stack->addWidget(view);
    m_errorView = view;
    m_retry = button;
}

// Fetches the groups and chooses the first. When there are groups, m_loading stays true because
// chooseGroup starts the next load at once; only a failure or an empty answer ends the loading
// here.
QCoro::Task<> HareketSecimDialog::loadGroups()
{
    // The number comes from the same m_groupLoads that loadGroup uses, so fetching the groups
    // again also outdates a group's exercises still on the way.
    const quint64 request = m_groupLoads.next();
    m_loading = true;
    if (m_errorView)
        m_errorView->deleteLater();
    rebuild();
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_groupLoads, request, [] { return AntremanApi().getKasGruplari(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // No member is touched before this check: an outdated request must not clear m_loading while a
    // newer one is still running.
    if (!outcome.latest)
        co_return;
    if (!outcome.ok()) {
        m_loading = false;
        // The retry holds the dialog through a QPointer, so it does nothing once the dialog is
        // gone.
        QPointer<HareketSecimDialog> self(this);
        showError(outcome.failureNotice(), [self] {
            if (self)
                core::fireAndForget(self->loadGroups(), "picker groups retry");
        });
        rebuild();
        co_return;
    }
    m_groups = core::resultObjects(outcome.result.results);
    if (m_groups.isEmpty()) {
        m_loading = false;
        buildGroupBar();
        rebuild();
        co_return;
    }
    chooseGroup(0);
}

// Serves both the buttons and the first load. An index out of range changes nothing, and choosing
// the selected group again loads it again.
void HareketSecimDialog::chooseGroup(int index)
{
    if (index < 0 || index >= m_groups.size())
        return;
    // Must be set before buildGroupBar, which compares objectId with it to colour the chosen
    // button. It is a copy, so it does not depend on m_groups staying as it is.
    m_selectedGroup = m_groups.at(index);
    buildGroupBar();
    core::fireAndForget(loadGroup(m_selectedGroup->value(QStringLiteral("objectId")).toString()),
                        "picker group");
}

// The id is taken by value because the coroutine goes on after the caller's temporary string is
// gone.
QCoro::Task<> HareketSecimDialog::loadGroup(QString groupId)
{
    const quint64 request = m_groupLoads.next();
    m_loading = true;
    // Cleared before the request, so the former group's exercises are not listed under the newly
    // chosen button while the reply is awaited.
    m_groupExercises.clear();
    if (m_errorView)
        m_errorView->deleteLater();
    rebuild();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_groupLoads, request,
                              [groupId] { return AntremanApi().getKasGrubuHareketleri(groupId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.latest)
        co_return;
    m_loading = false;
    if (outcome.ok()) {
        m_groupExercises = core::resultObjects(outcome.result.results);
    } else {
        QPointer<HareketSecimDialog> self(this);
        // The retry asks for the captured id, the group whose load failed.
        showError(outcome.failureNotice(), [self, groupId] {
            if (self)
                core::fireAndForget(self->loadGroup(groupId), "picker group retry");
        });
    }
    rebuild();
}

// Prepares a search but does not send it. A failed search's retry comes through here too, with the
// field's current text, and so waits out the delay again.
void HareketSecimDialog::textChanged(const QString &text)
{
    m_timer->stop();
    // A newer keystroke outdates the search in flight too: its reply is dropped.
    m_searches.invalidate();
    if (m_errorView && m_stack->currentWidget() == m_errorView && m_results.isEmpty())
        m_errorView->deleteLater();
    // An emptied field returns to the group's exercises without a request. In the other branch
    // m_results is kept, so earlier results stay listed until the new reply comes.
    if (text.trimmed().isEmpty()) {
        m_results.clear();
        m_searching = false;
        m_loading = false;
    } else {
        m_searching = true;
        m_loading = true;
        m_timer->start();
    }
    rebuild();
}

// Started by the timer. A successful reply replaces the results even when it is empty, which is
// what brings up the not-found notice in rebuild.
QCoro::Task<> HareketSecimDialog::search(QString text)
{
    const quint64 request = m_searches.next();
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_searches, request, [text] { return AntremanApi().hareketAra(text); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.latest)
        co_return;
    m_searching = false;
    m_loading = false;
    if (outcome.ok()) {
        m_results = core::resultObjects(outcome.result.results);
    } else {
        QPointer<HareketSecimDialog> self(this);
        showError(outcome.failureNotice(), [self] {
            if (self)
                self->textChanged(self->m_search->text());
        });
    }
    rebuild();
}

// Hands over the exercise together with the window it was picked in. Nothing here closes the
// picker, so it stays open unless the callback acts on that window. An invalid row, such as -1, or
// an empty callback is ignored.
void HareketSecimDialog::pick(int row)
{
    if (row < 0 || row >= m_model->exercises().size() || !m_onSelect)
        return;
    m_onSelect(window(), m_model->exercises().at(row));
}

} // namespace antreman
