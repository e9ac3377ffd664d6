/*
 * Searches products as the text changes and lists the hits, each with a button that emits its id
 * through `chosen`. A change of the text starts the `search` coroutine, which shows the spinner,
 * awaits the call handed to the constructor and stores the reply in `m_hits`. `showHits` then
 * picks the visible page from `m_searching` and `m_hits` alone, so both must be up to date before
 * it runs. Requests are numbered, because several can be under way at once.
 */
#include "module/market/view/widget/urun_ara_panel.h"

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

namespace market {

namespace {

using core::Lang;

// A missing key and a value that is not a string both read as empty, so a barcode stored as a JSON
// number gives no text. With the fallback "name", an entry {"productName": "", "name": "Elma"}
// gives "Elma".
QString uapText(const QJsonObject &entry, const char *key, const char *fallback = nullptr)
{
    const QString text = entry.value(QLatin1String(key)).toString();
    if (text.isEmpty() && fallback)
        return entry.value(QLatin1String(fallback)).toString();
    return text;
}

} // namespace

QWidget *urunNameColumn(const QJsonObject &entry, QWidget *parent)
{
    const widget::SchemeColors scheme = widget::style::scheme();
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QLabel *name = widget::textLabel(uapText(entry, "productName", "name"), 14, false,
                                     scheme.textColor(), column);
    name->setObjectName(QStringLiteral("urunAdi"));
    name->setAlignment(widget::lineStart());
    layout->addWidget(name);
    const QString barcode = uapText(entry, "barcode");
    if (!barcode.isEmpty()) {
        QLabel *code = widget::textLabel(QStringLiteral("Barkod: ") + barcode, 11, false,
                                         scheme.onSurfaceVariant, column);
        code->setObjectName(QStringLiteral("urunBarkod"));
        code->setAlignment(widget::lineStart());
        layout->addWidget(code);
    }
    return column;
}

// ----- The product search ----------------------------------------------------------------------

UrunAraPanel::UrunAraPanel(Search search, QWidget *parent)
    : QWidget(parent)
    , m_search(std::move(search))
{
    setObjectName(QStringLiteral("urunAraPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    m_text = new widget::TextController(QString(), this);
    widget::STextInput::Options options;
    options.hintText = QStringLiteral("urun_ara");
    options.autoFocus = true;
    auto *input = new widget::STextInput(m_text, options, this);
    input->setObjectName(QStringLiteral("urunAraText"));
    column->addWidget(input);
    const QPointer<UrunAraPanel> self(this);
    connect(m_text, &widget::TextController::textChanged, this, [self](const QString &text) {
        if (self)
            core::fireAndForget(self->search(text), "product search");
    });

    auto *area = new QWidget(this);
    // The order of adding fixes the page indexes: spinner 0, no-hits label 1, scroll area 2.
    // `showHits` selects the last one by its number, as no member keeps the scroll area.
    m_stack = new QStackedLayout(area);
    m_spinner = widget::loadingPanel(QString(), area);
    m_stack->addWidget(m_spinner);
    m_none = widget::textLabel(Lang::txt(QStringLiteral("urun_bulunamadi")), 13, false,
                               widget::style::scheme().onSurfaceVariant, area);
    m_none->setObjectName(QStringLiteral("urunBulunamadi"));
    m_none->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_none);
    auto *scroll = new QScrollArea(area);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because `setWidget` below takes ownership of it.
    m_list = new QWidget;
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    scroll->setWidget(m_list);
    m_stack->addWidget(scroll);
    column->addWidget(area, 1);
    // Nothing is searched yet and `m_hits` is empty, so the panel opens on the no-hits label.
    showHits();
}

void UrunAraPanel::setText(const QString &text)
{
    m_text->setText(text);
}

// With three hits, 0 to 2 give a button and -1 or 3 give null. While a search runs, the buttons of
// the previous hits are still returned.
QWidget *UrunAraPanel::addButton(int index) const
{
    return index >= 0 && index < m_addButtons.size() ? m_addButtons.at(index) : nullptr;
}

QCoro::Task<> UrunAraPanel::search(QString text)
{
    const QPointer<UrunAraPanel> self(this);
    // Taking the number before waiting makes earlier requests outdated. If "elma" follows "el",
    // the reply for "el" returns early below and leaves `m_searching` set for the request still
    // running.
    const quint64 request = m_requests.next();
    m_searching = true;
    showHits();
    // The copy lives in the coroutine and the lambda, so making the call needs no access to the
    // panel.
    const Search call = m_search;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_requests, request, [call, text] { return call(text); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // A reply of an older text never replaces the hits of a newer one.
    if (!outcome.latest || !self)
        co_return;
    m_searching = false;
    // After a failure `m_hits` keeps the last successful reply, and its rows are built again.
    if (outcome.ok())
        m_hits = outcome.result.results;
    showHits();
}

void UrunAraPanel::showHits()
{
    if (m_searching) {
        m_stack->setCurrentWidget(m_spinner);
        return;
    }
    // The rows and `m_addButtons` are emptied together, since the list holds plain pointers to
    // buttons inside those rows.
    widget::clearLayout(m_rows);
    m_addButtons.clear();
    if (m_hits.isEmpty()) {
        m_stack->setCurrentWidget(m_none);
        return;
    }
    const QPointer<UrunAraPanel> self(this);
    for (const QJsonValue &value : std::as_const(m_hits)) {
        const QJsonObject hit = value.toObject();
        auto *row = new QWidget(m_list);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(4, 4, 4, 4);
        line->addWidget(urunNameColumn(hit, row), 1);
        // The button's lambda keeps its own copy of the id, so it does not depend on `m_hits`,
        // which a later reply replaces.
        const QString id = hit.value(QStringLiteral("objectId")).toString();
        widget::SIconButton::Options look;
        look.iconColor = widget::style::scheme().primary;
        auto *add = new widget::SIconButton(
            widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("add_circle"))},
            [self, id](bool, const QString &) {
                if (self)
                    emit self->chosen(id);
            },
            look, row);
        add->setObjectName(QStringLiteral("urunAraEkle"));
        line->addWidget(add);
        m_addButtons.append(add);
        m_rows->addWidget(row);
    }
    // Takes up the spare height, so a few hits stay at the top instead of spreading over the area.
    m_rows->addStretch(1);
    m_stack->setCurrentIndex(2);
}

} // namespace market
