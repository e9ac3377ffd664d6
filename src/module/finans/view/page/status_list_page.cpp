/*
 * Supplies the busy bar, empty panel, error panel and toast used by finance pages, and a scrolling
 * page that shows records as cards with in, out and balance figures. The page keeps no records of
 * its own: it asks its notifier to load or search, and the notifier's changed signal runs rebuild,
 * which reads the state afresh and decides what is visible. The constructor displays whatever
 * state the notifier already has, and loading begins with start. Refresh and retry go through the
 * same init call, so a load has one path back to the screen.
 */
#include "module/finans/view/page/status_list_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/model/kasa_rules.h"
#include "module/finans/notifier/page/status_list_notifier.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/container/containers.h"
#include "widget/dialog/toast.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace finans {

using core::Lang;

namespace {

constexpr int kStatusNoticeMs = 2500;
const QColor kStatusInColor(0xff, 0x52, 0x52);  // red accent
const QColor kStatusOutColor(0x21, 0x96, 0xf3); // blue

// The pixmap is drawn for the parent's device pixel ratio so that it stays sharp on scaled
// screens. The parent is dereferenced for that and must not be null.
QLabel *statusIconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// One labelled figure of a card: the label over the value.
QWidget *statusFigure(const QString &labelKey, const QString &value, const QColor &color,
                      const QString &objectName, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *label = new QLabel(Lang::txt(labelKey), box);
    label->setStyleSheet(
        QStringLiteral("font-size:12px;color:%1;").arg(widget::cssColor(colors.onSurface)));
    // Aligned in the layout so that right-to-left puts a Latin name or a number at the right.
    column->addWidget(label, 0, Qt::AlignLeft);
    auto *number = new QLabel(value, box);
    // The name given here is what cardTexts later searches for within a card.
    number->setObjectName(objectName);
    number->setTextInteractionFlags(Qt::TextSelectableByMouse);
    number->setStyleSheet(
        QStringLiteral("font-size:14px;font-weight:600;color:%1;").arg(widget::cssColor(color)));
    column->addWidget(number, 0, Qt::AlignLeft);
    return box;
}

} // namespace

// The bar is returned hidden; its owner shows it while a load runs, as rebuild does for the status
// page.
QProgressBar *finansBusyBar(const QString &objectName, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    // A minimum and maximum of 0 switch QProgressBar to its busy animation, which suits a load
    // whose length is unknown.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    bar->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:transparent;}"
                                      "QProgressBar::chunk{background:%1;}")
                           .arg(widget::cssColor(tmpl::getColors().primary)));
    bar->hide();
    return bar;
}

QWidget *finansEmptyPanel(const QString &objectName, const QString &icon, const QString &textKey,
                          QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Created without a parent because the container built at the end receives it; the labels
    // inside are already its children.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(12);
    // The theme's colour is copied before its alpha changes, so the shared scheme keeps its full
    // opacity.
    QColor faded = colors.onSurface;
    faded.setAlphaF(0.3);
    column->addWidget(statusIconLabel(icon, faded, 64, content));
    auto *text = new QLabel(Lang::txt(textKey), content);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    QColor textColor = colors.onSurface;
    textColor.setAlphaF(0.7);
    text->setStyleSheet(
        QStringLiteral("font-size:16px;color:%1;").arg(widget::cssColor(textColor)));
    column->addWidget(text);
    auto *panel = new widget::SContentPrimaryContainer(content, {}, parent);
    panel->setObjectName(objectName);
    return panel;
}

// Hands back the message label and the retry button along with the panel, because the caller fills
// in the text and connects the click itself. Object names derive from the given one: "xError"
// yields "xErrorText" and "xErrorRetry".
FinansErrorPanel finansErrorPanel(const QString &objectName, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    FinansErrorPanel parts;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(8);
    column->addWidget(
        statusIconLabel(QStringLiteral("error_outline"), tmpl::Template::colorRed(), 56, content));
    auto *heading = new QLabel(Lang::txt(QStringLiteral("hata")), content);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;color:%1;")
                               .arg(widget::cssColor(colors.onSurface)));
    column->addWidget(heading);
    // Stays without text until a load fails; StatusListPage::rebuild then writes the notifier's
    // error into it.
    parts.message = new QLabel(content);
    parts.message->setObjectName(objectName + QStringLiteral("Text"));
    parts.message->setAlignment(Qt::AlignCenter);
    parts.message->setWordWrap(true);
    parts.message->setStyleSheet(
        QStringLiteral("font-size:14px;color:%1;").arg(widget::cssColor(colors.onSurface)));
    column->addWidget(parts.message);
    parts.retry = new QPushButton(Lang::txt(QStringLiteral("tekrar_dene")), content);
    parts.retry->setObjectName(objectName + QStringLiteral("Retry"));
    parts.retry->setCursor(Qt::PointingHandCursor);
    parts.retry->setMinimumHeight(38);
    parts.retry->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colors.onPrimary, 18));
    parts.retry->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                       "padding:6px 18px;font-weight:600;}"
                       "QPushButton:disabled{background:#bdbdbd;color:#f5f5f5;}")
            .arg(widget::cssColor(colors.primary), widget::cssColor(colors.onPrimary)));
    column->addWidget(parts.retry, 0, Qt::AlignHCenter);
    parts.panel = new widget::SContentPrimaryContainer(content, {}, parent);
    parts.panel->setObjectName(objectName);
    return parts;
}

void finansNotice(QWidget *context, const QString &text, bool isError)
{
    // A missing context drops the notice silently, so callers need no check of their own.
    if (!context)
        return;
    // The toast layer is looked up from the context widget. Failures appear in red and other
    // notices in the primary colour, both with the same duration.
    widget::ToastLayer::of(context)->show(
        text, isError ? tmpl::Template::colorRed() : tmpl::getColors().primary, kStatusNoticeMs);
}

// ---- status list page -------------------------------------------------------------------------

StatusListPage::StatusListPage(StatusListNotifier *notifier, StatusPageKind kind, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_kind(std::move(kind))
{
    // The page becomes the notifier's parent and so its owner: the notifier is destroyed with the
    // page and must not be deleted or shared beyond that.
    m_notifier->setParent(this);
    // The topic prefixes the object names of the page's own parts: a topic "x" gives "xPage",
    // "xProgress" and "xEmpty", which keeps pages of different kinds apart.
    setObjectName(m_kind.topic + QStringLiteral("Page"));

    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.backTitle = Lang::txt(m_kind.titleKey);
    bar.backWidth = m_kind.backWidth;
    bar.position = core::AppBarPosition::center;
    // The refresh runs the notifier's init without waiting for it; the outcome arrives through the
    // changed signal connected at the end.
    bar.onRefresh = [this] { core::fireAndForget(m_notifier->init(), "status list refresh"); };
    m_appBar = new core::PageAppBar(std::move(bar), this);
    m_progress = finansBusyBar(m_kind.topic + QStringLiteral("Progress"), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Only the order of the two widgets differs between the page kinds; rebuild shows and hides
    // the bar in the same way for both.
    if (m_kind.progressOnTop) {
        column->addWidget(m_progress);
        column->addWidget(m_appBar);
    } else {
        column->addWidget(m_appBar);
        column->addWidget(m_progress);
    }

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(16, 16, 16, 16);
    inner->setSpacing(0);
    // On a page that cannot be searched the box is never built, which is why rebuild tests
    // m_searchBox before using it.
    if (m_kind.searchable) {
        inner->addSpacing(16);
        m_searchBox = buildSearchBox();
        inner->addWidget(m_searchBox);
        inner->addSpacing(16);
    }
    // The cards get a holder of their own, so rebuild can empty and refill that column without
    // disturbing the search box above or the panels below.
    m_cardsHolder = new QWidget(content);
    m_cardsColumn = new QVBoxLayout(m_cardsHolder);
    m_cardsColumn->setContentsMargins(0, 0, 0, 0);
    m_cardsColumn->setSpacing(0);
    inner->addWidget(m_cardsHolder);
    // The empty and error panels are built once and stay in the column for the life of the page.
    // rebuild only switches their visibility, so there are no conditions to repeat here.
    m_empty = finansEmptyPanel(m_kind.topic + QStringLiteral("Empty"),
                               QStringLiteral("account_balance_wallet"), m_kind.emptyKey, content);
    inner->addWidget(m_empty);
    m_error = finansErrorPanel(m_kind.topic + QStringLiteral("Error"), content);
    connect(m_error.retry, &QPushButton::clicked, this,
            [this] { core::fireAndForget(m_notifier->init(), "status list retry"); });
    inner->addWidget(m_error.panel);
    inner->addSpacing(24);
    // The stretch takes up spare height, so a short list stays at the top of the view.
    inner->addStretch(1);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setStyleSheet(QStringLiteral("background:transparent;"));
    column->addWidget(m_scroll, 1);

    // Connected after every widget exists, because rebuild uses the bar, the panels and the cards
    // column without null checks. The direct call then brings their visibility in line with the
    // notifier's present state.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &StatusListPage::rebuild);
    rebuild();
}

// Loading is separate from construction, so the creator of the page decides when the first request
// goes out.
void StatusListPage::start()
{
    core::fireAndForget(m_notifier->init(), "status list load");
}

QWidget *StatusListPage::buildSearchBox()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *heading = new QLabel(Lang::txt(QStringLiteral("kasa_ara")), content);
    heading->setStyleSheet(QStringLiteral("font-size:16px;font-weight:600;color:%1;")
                               .arg(widget::cssColor(colors.onSurface)));
    column->addWidget(heading);
    // The controller is a child of the page and not of the input widget, so the page's handlers
    // can rely on it as long as the page lives.
    m_search = new widget::TextController(QString(), this);
    auto *clear = new QToolButton;
    clear->setObjectName(m_kind.topic + QStringLiteral("Clear"));
    clear->setAutoRaise(true);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("clear"), colors.onSurface, 18));
    // Kept as a member because the text handler below shows the button only while there is
    // something to clear.
    m_clear = clear;
    widget::STextInput::Options options;
    options.hintText = QStringLiteral("kasa_adi_ara");
    options.prefixIcon = statusIconLabel(QStringLiteral("search"), colors.onSurface, 20, content);
    options.suffixIcon = clear;
    m_searchInput = new widget::STextInput(m_search, options, content);
    m_searchInput->setObjectName(m_kind.topic + QStringLiteral("Search"));
    column->addWidget(m_searchInput);
    connect(clear, &QToolButton::clicked, this, [this] {
        // Emptying the field runs the search with the empty text (textChanged below).
        m_search->clear();
        m_notifier->search(QString());
    });
    // The notifier's search text is compared in lower case. If it holds "kasa", changing the field
    // to "Kasa" starts no new search, while "kasa 2" does.
    connect(m_search, &widget::TextController::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        if (text.toLower() != m_notifier->searchText())
            m_notifier->search(text);
    });
    // The field starts empty and no change has been reported yet, so the button's first state has
    // to be set by hand.
    clear->setVisible(false);
    auto *box = new widget::SContentPrimaryContainer(content);
    box->setObjectName(m_kind.topic + QStringLiteral("SearchBox"));
    return box;
}

QWidget *StatusListPage::buildCard(const QJsonObject &record)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    // The notifier says which key holds the name, so one card layout serves records of different
    // kinds. A value that is missing or not a string leaves the label empty.
    auto *name = new QLabel(record.value(m_notifier->nameKey()).toString(), content);
    name->setObjectName(QStringLiteral("statusName"));
    name->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;color:%1;")
                            .arg(widget::cssColor(colors.onSurface)));
    column->addWidget(name, 0, Qt::AlignLeft);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(statusFigure(QStringLiteral("durum_giris"),
                                kasa::figureText(record.value(QStringLiteral("inTotal"))),
                                kStatusInColor, QStringLiteral("statusIn"), content));
    // The stretches between the figures share the spare width, which puts the first and last at
    // the edges and the middle one between them.
    row->addStretch(1);
    row->addWidget(statusFigure(QStringLiteral("durum_cikis"),
                                kasa::figureText(record.value(QStringLiteral("outTotal"))),
                                kStatusOutColor, QStringLiteral("statusOut"), content));
    row->addStretch(1);
    row->addWidget(statusFigure(QStringLiteral("bakiye"),
                                kasa::figureText(record.value(QStringLiteral("balance"))),
                                colors.primary, QStringLiteral("statusBalance"), content));
    column->addLayout(row);
    // The holder is the card's parent, so cards still present when the page is destroyed go with
    // it.
    auto *card = new widget::SContentPrimaryContainer(content, {}, m_cardsHolder);
    card->setObjectName(QStringLiteral("statusCard"));
    return card;
}

// Returns four entries in the order name, in, out, balance. A label that is not found contributes
// an empty string, so the positions stay fixed.
QStringList StatusListPage::cardTexts(const QWidget *card)
{
    QStringList texts;
    for (const char *name : {"statusName", "statusIn", "statusOut", "statusBalance"}) {
        const auto *label = card->findChild<QLabel *>(QLatin1String(name));
        texts.append(label ? label->text() : QString());
    }
    return texts;
}

// Brings the page in line with the notifier: old cards go first, then visibility is settled, and
// new cards are built only if the list may be shown. It can run at any time after construction,
// since it relies on nothing from the previous run but m_cards.
void StatusListPage::rebuild()
{
    const bool loading = m_notifier->isLoading();
    // The bar shows during every load, including one that leaves the cards standing: after a
    // successful load, a refresh on a page without hideWhileLoading keeps the list below the bar.
    m_progress->setVisible(loading);
    for (QWidget *card : std::as_const(m_cards)) {
        m_cardsColumn->removeWidget(card);
        // deleteLater acts only once control is back in the event loop, so the card is hidden now
        // to keep it from showing outside the layout until then.
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    // Nothing but the bar while the first load, a retry after a failure or (on pages that ask
    // for it) any load runs: an empty state then would claim there is nothing.
    const bool hidden = loading && (m_kind.hideWhileLoading || !m_notifier->hasLoaded() ||
                                    m_notifier->loadError().has_value());
    // An old error is ignored while a retry runs. With an error stored and loading true, hidden is
    // true and failed is false, so the error panel gives way to the bar until the result is known.
    const bool failed = !loading && m_notifier->loadError().has_value();
    m_error.panel->setVisible(failed);
    if (failed)
        m_error.message->setText(*m_notifier->loadError());
    m_error.retry->setEnabled(!loading);
    // Judged by all records and not by those shown: a search without hits leaves the card area
    // blank, while the empty panel is kept for a list that has no records at all.
    m_empty->setVisible(!hidden && !failed && m_notifier->allRecords().isEmpty());
    // The box disappears only on failure. During a load it stays, so a text being typed is not
    // interrupted.
    if (m_searchBox)
        m_searchBox->setVisible(!failed);
    // The old cards are already gone at this point, so leaving here shows no outdated figures
    // beside an error or during a hidden load.
    if (hidden || failed)
        return;
    // The notifier has already applied the search, so the cards follow its selection and order.
    // Each is recorded in m_cards, which the next rebuild needs to remove it.
    for (const QJsonObject &record : m_notifier->shownRecords()) {
        QWidget *card = buildCard(record);
        m_cardsColumn->addWidget(card);
        m_cards.append(card);
    }
}

} // namespace finans
