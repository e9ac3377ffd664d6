// The parts of a record-list page around its cards: the add button, the count, the summary,
// the empty and no-scope panels and the scopes' buttons.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/record_list/card_geometry.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "page/record_list/record_search_box.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/icon_view.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace recordlist {

using core::Lang;

namespace {

QWidget *noticePanel(const QString &icon, const QString &text, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    const QColor grey(0x9e, 0x9e, 0x9e);
    column->addWidget(widget::iconLabel(icon, grey, 72, panel));
    auto *label = widget::textLabel(text, 16, false, grey, panel);
    label->setObjectName(QStringLiteral("recordNoticeText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
    column->addStretch(2);
    return panel;
}

} // namespace

QWidget *RecordListPage::buildAddButton()
{
    const Descriptor &d = descriptor();
    QWidget *add = nullptr;
    if (!d.readOnly && d.centredAdd) {
        // A pill in the secondary colour among the app bar's centred items.
        const tmpl::ColorScheme &colors = tmpl::getColors();
        auto *pill =
            new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.onSecondary, 18),
                            Lang::txt(d.addKey));
        pill->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border-radius:8px;"
                                           "padding:8px 14px;font-weight:700;}")
                                .arg(colors.secondary.name(), colors.onSecondary.name()));
        QPointer<RecordListPage> self = this;
        connect(pill, &QPushButton::clicked, this, [self] {
            if (self)
                self->requestAdd();
        });
        add = pill;
    } else if (!d.readOnly && d.textAdd) {
        // A text button: in the bar's primary block on its colour, or on the page under it.
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const QColor text = d.framedAdd && !d.addBelowBar ? colors.onPrimary : colors.primary;
        auto *button = new QToolButton;
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), text, 20));
        button->setText(Lang::txt(d.addKey));
        button->setStyleSheet(
            QStringLiteral("QToolButton{color:%1;font-weight:700;padding:6px;}").arg(text.name()));
        QPointer<RecordListPage> self = this;
        connect(button, &QToolButton::clicked, this, [self] {
            if (self)
                self->requestAdd();
        });
        add = button;
    } else if (!d.readOnly && !(d.header == Header::none && d.above.add)) {
        QPointer<RecordListPage> self = this;
        widget::SButton::Options look;
        look.height = d.addButtonHeight;
        look.width = d.header == Header::none ? widget::SButton::fill : d.addButtonWidth;
        look.iconData = widget::Icons::add;
        if (d.header == Header::summary && !d.summaryCentred) {
            // White on the summary's primary colour, as wide as the panel.
            const tmpl::ColorScheme &colors = tmpl::getColors();
            look.iconData = widget::IconData{};
            look.icon = new widget::IconView(widget::Icons::add, 22, colors.primary);
            look.height = 38;
            look.width = widget::SButton::fill;
            look.bgColor = colors.onPrimary;
            look.buttonTextStyle = widget::TextStyle{13, 700, colors.primary};
        }
        look.onTab = [self] {
            if (self)
                self->requestAdd();
        };
        add = new widget::SButton(Lang::txt(d.addKey), look);
    }
    if (add) {
        add->setObjectName(QStringLiteral("recordAdd"));
        m_addButton = add;
    }
    return add;
}

QWidget *RecordListPage::buildCountLine()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("recordCountLine"));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(widget::iconLabel(descriptor().icon, colors.primary, 22, line));
    m_count = new QLabel(QStringLiteral("0"), line);
    m_count->setObjectName(QStringLiteral("recordCount"));
    m_count->setStyleSheet(
        QStringLiteral("color:%1;font-weight:700;font-size:16px;").arg(colors.primary.name()));
    row->addWidget(m_count);
    auto *label = new QLabel(Lang::txt(descriptor().countKey), line);
    label->setStyleSheet(QStringLiteral("color:%1;font-size:14px;")
                             .arg((colors.dark ? QColor(Qt::white) : colors.onSurface).name()));
    row->addWidget(label);
    return line;
}

QWidget *RecordListPage::buildSummary(QWidget *add)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    const bool centred = descriptor().summaryCentred;
    if (centred)
        headerColumn->setContentsMargins(8, 8, 8, 8);
    else
        headerColumn->setContentsMargins(12, 10, 12, 10);
    headerColumn->setSpacing(10);
    // The header sits on the primary colour.
    auto *title = widget::textLabel(Lang::txt(descriptor().summaryTitleKey), centred ? 16 : 15,
                                    true, colors.onPrimary, header);
    title->setAlignment(centred ? Qt::Alignment(Qt::AlignCenter) : widget::lineStart());
    title->setWordWrap(true);
    headerColumn->addWidget(title);
    if (add && centred)
        headerColumn->addWidget(add, 0, Qt::AlignCenter);
    else if (add)
        headerColumn->addWidget(add);
    headerColumn->addStretch(1);

    auto *body = new QWidget;
    auto *stat = new QHBoxLayout(body);
    stat->setContentsMargins(8, 4, 8, 4);
    stat->setSpacing(14);
    auto *icon = widget::iconLabel(descriptor().icon, colors.primary, 30, body);
    icon->setFixedSize(54, 54);
    icon->setStyleSheet(
        QStringLiteral("background:%1;border-radius:27px;")
            .arg(widget::style::withOpacity(colors.primary, 0.12).name(QColor::HexArgb)));
    stat->addWidget(icon);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(0);
    m_count = widget::textLabel(QStringLiteral("0"), 26, true, colors.onSurface, body);
    m_count->setObjectName(QStringLiteral("recordCount"));
    m_count->setAlignment(widget::lineStart());
    figures->addWidget(m_count);
    auto *label = widget::textLabel(Lang::txt(descriptor().countKey), 14, false,
                                    widget::style::withOpacity(colors.onSurface, 0.7), body);
    label->setAlignment(widget::lineStart());
    label->setWordWrap(true);
    figures->addWidget(label);
    stat->addLayout(figures, 1);

    auto *panel = new widget::SPrimaryTabContainer(header, body);
    panel->setObjectName(QStringLiteral("recordSummary"));
    return panel;
}

QWidget *RecordListPage::buildEmptyPanel()
{
    const Descriptor &d = descriptor();
    if (d.header != Header::appBar || d.emptyFramed) {
        // A framed panel: under the summary (or the page's own panel) at the top of the list's
        // place, under the app bar in the middle of the page.
        const bool summary = d.header != Header::appBar;
        const tmpl::ColorScheme &colors = tmpl::getColors();
        auto *holder = new QWidget(m_stack);
        holder->setObjectName(QStringLiteral("recordListEmpty"));
        auto *holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(kCardMarginX, kCardGapY, kCardMarginX, 0);
        auto *body = new QWidget;
        auto *bodyColumn = new QVBoxLayout(body);
        bodyColumn->setContentsMargins(summary ? 16 : 24, 28, summary ? 16 : 24, 28);
        bodyColumn->addWidget(widget::iconLabel(
            d.emptyIcon,
            widget::style::withOpacity(colors.onSurface, summary ? 0.35 : d.emptyIconAlpha),
            summary ? 72 : d.emptyIconSize, body));
        const bool noted = !d.emptyNoteKey.isEmpty();
        auto *text = widget::textLabel(
            Lang::txt(d.emptyKey), noted ? 17 : 16, noted,
            widget::style::withOpacity(colors.onSurface, noted ? 0.75 : 0.7), body);
        text->setObjectName(QStringLiteral("recordNoticeText"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        bodyColumn->addWidget(text);
        if (noted) {
            auto *note = widget::textLabel(Lang::txt(d.emptyNoteKey), 13, false,
                                           widget::style::withOpacity(colors.onSurface, 0.6), body);
            note->setObjectName(QStringLiteral("recordListEmptyNote"));
            note->setAlignment(Qt::AlignCenter);
            note->setWordWrap(true);
            bodyColumn->addWidget(note);
        }
        auto *framed = new widget::SContentPrimaryContainer(body, {}, holder);
        if (summary) {
            holderColumn->addWidget(framed);
            holderColumn->addStretch(1);
        } else {
            holderColumn->addStretch(1);
            holderColumn->addWidget(framed, 0, Qt::AlignHCenter);
            holderColumn->addStretch(2);
        }
        return holder;
    }
    QWidget *panel = noticePanel(descriptor().emptyIcon, Lang::txt(descriptor().emptyKey), m_stack);
    panel->setObjectName(QStringLiteral("recordListEmpty"));
    return panel;
}

QWidget *RecordListPage::buildNoScopePanel()
{
    const Descriptor &d = descriptor();
    QWidget *panel = noticePanel(d.noScopeIcon, Lang::txt(d.noScopeKey), m_stack);
    panel->setObjectName(QStringLiteral("recordListNoScope"));
    return panel;
}

void RecordListPage::rebuildScopeButtons()
{
    if (!m_scopeHolder)
        return;
    // The scopes arrive with a load, never from a tap on one of these buttons; the old ones
    // still go on a later turn.
    for (widget::SButton *button : std::as_const(m_scopeButtons)) {
        button->hide();
        m_scopeHolder->layout()->removeWidget(button);
        button->deleteLater();
    }
    m_scopeButtons.clear();
    const ScopeButtons &look = descriptor().scopeButtons;
    const QList<QJsonObject> &scopes = m_notifier->scopes();
    for (int index = 0; index < scopes.size(); ++index) {
        widget::SButton::Options options;
        options.height = 40;
        options.width = look.width;
        options.buttonTextStyle = widget::TextStyle{look.textSize, 700, Qt::white};
        QPointer<RecordListPage> self = this;
        options.onTab = [self, index] {
            if (self)
                core::fireAndForget(self->m_notifier->selectScope(index), "record scope");
        };
        auto *button = new widget::SButton(scopes.at(index).value(QLatin1String("name")).toString(),
                                           options, m_scopeHolder);
        button->setObjectName(look.namePrefix + idOf(scopes.at(index)));
        button->setContentsMargins(look.margin, look.margin, look.margin, look.margin);
        m_scopeHolder->layout()->addWidget(button);
        m_scopeButtons.append(button);
    }
    showChosenScope();
}

void RecordListPage::showChosenScope()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const std::optional<QJsonObject> &chosen = m_notifier->scope();
    const QString chosenId = chosen ? idOf(*chosen) : QString();
    const QList<QJsonObject> &scopes = m_notifier->scopes();
    for (int index = 0; index < m_scopeButtons.size() && index < scopes.size(); ++index) {
        const bool active = chosen && idOf(scopes.at(index)) == chosenId;
        widget::SButton *button = m_scopeButtons.at(index);
        button->setActive(active);
        if (descriptor().scopeButtons.themedText)
            button->label()->setColor(active ? colors.onSecondary : colors.onPrimary);
    }
}

QLabel *RecordListPage::emptyText() const
{
    return m_empty->findChild<QLabel *>(QStringLiteral("recordNoticeText"));
}

QLabel *RecordListPage::emptyNote() const
{
    return m_empty->findChild<QLabel *>(QStringLiteral("recordListEmptyNote"));
}

widget::TextController *RecordListPage::searchController() const
{
    return m_searchBox ? m_searchBox->controller() : nullptr;
}

QWidget *RecordListPage::clearButton() const
{
    return m_searchBox ? m_searchBox->clearButton() : nullptr;
}

widget::SDropDown *RecordListPage::filterDropDown(const QString &key) const
{
    return m_searchBox ? m_searchBox->filterDropDown(key) : nullptr;
}

QPushButton *RecordListPage::clearFiltersButton() const
{
    return m_searchBox ? m_searchBox->clearFiltersButton() : nullptr;
}

RecordSearchBox *RecordListPage::addSearch(SearchBox look)
{
    if (m_searchBox)
        return m_searchBox;
    m_filter->setSearchRule(look.matches);
    m_filter->setFilters(look.filters);
    m_noHitsKey = look.noHitsKey;
    m_noHitsNoteKey = look.noHitsNoteKey;
    m_searchBox = new RecordSearchBox(look, m_filter, this);
    m_searchSlot->addWidget(m_searchBox);
    // The page's own panel moves up under the search.
    if (m_top) {
        QMargins margins = m_top->layout()->contentsMargins();
        margins.setTop(4);
        m_top->layout()->setContentsMargins(margins);
    }
    connect(m_filter, &RecordFilterModel::siftChanged, this, &RecordListPage::rebuild);
    rebuild();
    return m_searchBox;
}

} // namespace recordlist
