/*
 * Searches products by the text of a field and shows a spinner, a not-found label or the rows of
 * hits. A change of text passes through searchLater, at once or after a delay, into the search
 * coroutine, which takes a request number, awaits the injected call and stores its results.
 * showHits then draws the panel from `m_searching` and `m_hits`, so both must be set before it is
 * called. Callbacks and the coroutine hold the panel through a QPointer, because it may be
 * destroyed while they wait.
 */
#include "widget/search/urun_ara_panel.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace widget {

namespace {

using core::Lang;

QString uapText(const QJsonObject &entry, const char *key, const char *fallback = nullptr)
{
    // toString gives an empty text for a missing member and for one that is not a string, so the
    // fallback key serves both cases as well as an empty name.
    const QString text = entry.value(QLatin1String(key)).toString();
    if (text.isEmpty() && fallback)
        return entry.value(QLatin1String(fallback)).toString();
    return text;
}

} // namespace

QWidget *urunNameColumn(const QJsonObject &entry, QWidget *parent)
{
    const SchemeColors scheme = style::scheme();
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QLabel *name =
        textLabel(uapText(entry, "productName", "name"), 14, false, scheme.textColor(), column);
    name->setObjectName(QStringLiteral("urunAdi"));
    name->setAlignment(lineStart());
    layout->addWidget(name);
    const QString barcode = uapText(entry, "barcode");
    if (!barcode.isEmpty()) {
        QLabel *code = textLabel(QStringLiteral("Barkod: ") + barcode, 11, false,
                                 scheme.onSurfaceVariant, column);
        code->setObjectName(QStringLiteral("urunBarkod"));
        code->setAlignment(lineStart());
        layout->addWidget(code);
    }
    return column;
}

// ----- The product search ----------------------------------------------------------------------

UrunAraPanel::UrunAraPanel(Search search, QWidget *parent)
    : UrunAraPanel(std::move(search), Options(), parent)
{}

UrunAraPanel::UrunAraPanel(Search search, Options options, QWidget *parent)
    : QWidget(parent)
    , m_search(std::move(search))
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("urunAraPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    m_text = new TextController(QString(), this);
    STextInput::Options field;
    field.hintText = m_options.hintText;
    field.autoFocus = m_options.autoFocus;
    auto *input = new STextInput(m_text, field, this);
    input->setObjectName(QStringLiteral("urunAraText"));
    const QPointer<UrunAraPanel> self(this);
    connect(m_text, &TextController::textChanged, this, [self](const QString &text) {
        if (!self)
            return;
        emit self->textChanged(text);
        self->searchLater(text);
    });

    m_area = new QWidget(this);
    m_stack = new QStackedLayout(m_area);
    m_spinner = loadingPanel(QString(), m_area);
    // The order of the pages counts: spinner 0, label 1, list 2. showHits picks the list by its
    // index.
    m_stack->addWidget(m_spinner);
    m_none = textLabel(Lang::txt(QStringLiteral("urun_bulunamadi")), 13, false,
                       style::scheme().onSurfaceVariant, m_area);
    m_none->setObjectName(QStringLiteral("urunBulunamadi"));
    m_none->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_none);
    auto *scroll = new QScrollArea(m_area);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    m_list = new QWidget;
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    scroll->setWidget(m_list);
    m_stack->addWidget(scroll);
    // The area has the stretch in both orders, so it takes the spare height and the field keeps
    // its own.
    if (m_options.textBelow) {
        column->addWidget(m_area, 1);
        column->addWidget(input);
    } else {
        column->addWidget(input);
        column->addWidget(m_area, 1);
    }
    // Needs every widget above to exist. With no hits yet it selects the not-found label, or hides
    // the area when a blank text clears.
    showHits();
}

void UrunAraPanel::setText(const QString &text)
{
    m_text->setText(text);
}

QString UrunAraPanel::text() const
{
    return m_text->text();
}

void UrunAraPanel::searchNow()
{
    // The present text is searched here, so a delayed search is no longer wanted. `m_searched` is
    // not consulted, so calling this twice asks twice.
    m_wait.reset();
    core::fireAndForget(search(m_text->text()), "product search");
}

void UrunAraPanel::searchLater(const QString &text)
{
    // Without a delay each change is searched, even one that brings back the text searched last.
    if (m_options.delay.count() <= 0) {
        core::fireAndForget(search(text), "product search");
        return;
    }
    // Made on the first delayed search and kept for later ones. A scheduler given in the options
    // is not owned and must stay alive as long as the panel may use it.
    if (!m_options.scheduler && !m_ownScheduler)
        m_ownScheduler = std::make_unique<core::QtScheduler>();
    core::Scheduler *scheduler = m_options.scheduler ? m_options.scheduler : m_ownScheduler.get();
    // A newer change starts the wait again: only the text that stayed is searched.
    const QPointer<UrunAraPanel> self(this);
    m_wait = scheduler->singleShot(m_options.delay, [self, text] {
        // The text is compared again when the timer fires: a wait started for "su" does nothing
        // once the field reads "sut".
        if (!self || self->m_text->text() != text)
            return;
        if (self->m_searched && *self->m_searched == text)
            return;
        core::fireAndForget(self->search(text), "product search");
    });
}

QWidget *UrunAraPanel::hitRow(int index) const
{
    return index >= 0 && index < m_hitRows.size() ? m_hitRows.at(index) : nullptr;
}

// Only defaultRow fills this list, so with a row builder from the options it stays empty and every
// index gives null.
QWidget *UrunAraPanel::addButton(int index) const
{
    return index >= 0 && index < m_addButtons.size() ? m_addButtons.at(index) : nullptr;
}

// `text` is taken by value so that the coroutine keeps its own copy across the await; a reference
// could dangle by then.
QCoro::Task<> UrunAraPanel::search(QString text)
{
    const QPointer<UrunAraPanel> self(this);
    if (m_options.blankClears && text.trimmed().isEmpty()) {
        // Nothing to look for: a search still on its way must not bring its hits back.
        m_requests.invalidate();
        m_searching = false;
        m_hits = QJsonArray();
        showHits();
        co_return;
    }
    // Taking a new number makes the requests before it outdated. The state is set before the
    // await, so the spinner shows while the call runs.
    const quint64 request = m_requests.next();
    m_searched = text;
    m_searching = true;
    showHits();
    // The call is copied out of the panel, so the lambda does not depend on `m_search` while the
    // request is under way.
    const Search call = m_search;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_requests, request, [call, text] { return call(text); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // A reply of an older text never replaces the hits of a newer one.
    if (!outcome.latest || !self)
        co_return;
    m_searching = false;
    // A failed reply leaves `m_hits` alone, so the earlier hits come back into view when the
    // spinner goes.
    if (outcome.ok())
        m_hits = outcome.result.results;
    showHits();
}

void UrunAraPanel::showHits()
{
    m_area->setVisible(!(m_options.blankClears && m_text->text().trimmed().isEmpty()));
    // Returns before the rows are cleared, so hitRow and addButton still answer for the previous
    // hits during a search.
    if (m_searching) {
        m_stack->setCurrentWidget(m_spinner);
        return;
    }
    // The rows are built anew each time, and both lists are emptied along with the layout so that
    // their indexes match the new hits.
    clearLayout(m_rows);
    m_addButtons.clear();
    m_hitRows.clear();
    if (m_hits.isEmpty()) {
        m_stack->setCurrentWidget(m_none);
        return;
    }
    const QPointer<UrunAraPanel> self(this);
    // The const view keeps the loop from detaching the shared array.
    for (const QJsonValue &value : std::as_const(m_hits)) {
        const QJsonObject hit = value.toObject();
        // Captures the hit by value, since the row calls this long after the loop has ended. A hit
        // without "objectId" is chosen with an empty id.
        std::function<void()> choose = [self, hit] {
            if (!self)
                return;
            emit self->hitChosen(hit);
            emit self->chosen(hit.value(QStringLiteral("objectId")).toString());
        };
        QWidget *row = m_options.row ? m_options.row(hit, std::move(choose), m_list)
                                     : defaultRow(hit, std::move(choose), m_list);
        m_hitRows.append(row);
        m_rows->addWidget(row);
    }
    // Takes the height left over, so a few rows stay at the top and are not spread out.
    m_rows->addStretch(1);
    m_stack->setCurrentIndex(2);
}

QWidget *UrunAraPanel::defaultRow(const QJsonObject &hit, std::function<void()> choose,
                                  QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(4, 4, 4, 4);
    line->addWidget(urunNameColumn(hit, row), 1);
    SIconButton::Options look;
    look.iconColor = style::scheme().primary;
    auto *add = new SIconButton(
        IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("add_circle"))},
        [choose](bool, const QString &) { choose(); }, look, row);
    add->setObjectName(QStringLiteral("urunAraEkle"));
    line->addWidget(add);
    // showHits calls this once per hit in order, so a button's index is its hit's index.
    m_addButtons.append(add);
    return row;
}

} // namespace widget
