/*
 * Builds the filter widgets of a bulk selection: titled boxes, labelled checkboxes, rows of
 * choices and a grid of records with two link buttons below it. The widgets keep no selection of
 * their own: ticks are read from the arguments while building, and later clicks leave through
 * callbacks. A caller can hold one list, pass it to recordGrid as the ticked records and update it
 * with toggleRecord from the tick callback. Both sides compare records by objectId, so a reloaded
 * copy of a record still counts as the same one.
 */
#include "module/notification/public/bulk_filters.h"

#include "core/i18n/lang.h"
#include "widget/container/containers.h"
#include "widget/display/display_components.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/layout/s_layout.h"
#include "widget/style/style.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace notification {

using core::ServerRecord;

bool holdsRecord(const QList<ServerRecord> &records, const QString &id)
{
    return std::any_of(records.cbegin(), records.cend(),
                       [&id](const ServerRecord &record) { return record.objectId() == id; });
}

// Ticking twice adds the record once, and unticking a record that is not listed changes nothing,
// so repeated callbacks do no harm. With ids a and b listed, ticking b leaves a, b and unticking a
// leaves b.
void toggleRecord(QList<ServerRecord> &list, const ServerRecord &record, bool ticked)
{
    const QString id = record.objectId();
    if (ticked) {
        if (!holdsRecord(list, id))
            list.append(record);
        return;
    }
    list.removeIf([&id](const ServerRecord &entry) { return entry.objectId() == id; });
}

QWidget *filterSection(QWidget *title, QWidget *content, const QString &objectName)
{
    auto *box = new widget::SContentPrimaryContainer(content, {.title = title});
    box->setObjectName(objectName);
    return box;
}

QWidget *filterHeading(const QString &text)
{
    return new widget::SText(text, widget::style::titleMedium());
}

QWidget *filterCheckbox(const QString &label, bool value, std::function<void(bool)> onChange,
                        const QString &objectName)
{
    auto *box =
        new widget::SCheckbox(std::move(onChange), value, {.label = label, .expandLabel = false});
    if (!objectName.isEmpty())
        box->setObjectName(objectName);
    return box;
}

// The ticks come from current once, while the row is built; the handlers only report a choice. An
// empty optional is a value like the others here: a choice without value is ticked when current is
// empty too.
QWidget *filterChoiceRow(const std::optional<QString> &current,
                         const QList<std::pair<const char *, std::optional<QString>>> &choices,
                         std::function<void(std::optional<QString>)> onChoose,
                         const QString &prefix)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    for (const auto &[key, value] : choices) {
        layout->addWidget(filterCheckbox(
            core::Lang::txt(QLatin1String(key)), current == value,
            [onChoose, value = value](bool) { onChoose(value); }, prefix + QLatin1String(key)));
    }
    layout->addStretch(1);
    return row;
}

// Both onAll and onClear must hold a function: they are called unchecked on a click, and calling
// an empty std::function throws. The grid does not retick its boxes after either call.
QWidget *recordGrid(const QList<ServerRecord> &records, const QString &labelKey,
                    const QList<ServerRecord> &ticked,
                    std::function<void(const ServerRecord &, bool)> onTick,
                    std::function<void()> onAll, std::function<void()> onClear,
                    const QString &objectName)
{
    auto *body = new QWidget;
    body->setObjectName(objectName);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new widget::SDivider);
    auto *grid = new QWidget(body);
    auto *gridLayout = new widget::ResponsiveGridLayout(grid);
    gridLayout->setGutters(10, 6);
    for (const ServerRecord &record : records) {
        const bool on = holdsRecord(ticked, record.objectId());
        // The handler keeps its own copies of the record and the callback, since both arguments
        // may be gone by the time of a click.
        auto *box = filterCheckbox(
            record.get(labelKey).toString(), on,
            [onTick, record](bool value) { onTick(record, value); },
            objectName + u'_' + record.objectId());
        gridLayout->addWidget(box, {.xs = 12, .sm = 6, .md = 4});
    }
    column->addWidget(grid);
    column->addWidget(new widget::SDivider);
    auto *buttons = new QHBoxLayout;
    const widget::TextStyle linkStyle{14, 600, widget::style::scheme().primary};
    auto *all =
        new widget::FlatTextButton(core::Lang::txt(QStringLiteral("hepsini_sec")), linkStyle, body);
    all->setObjectName(objectName + QStringLiteral("_hepsi"));
    all->setCursor(Qt::PointingHandCursor);
    QObject::connect(all, &QAbstractButton::clicked, body, [onAll] { onAll(); });
    auto *clear =
        new widget::FlatTextButton(core::Lang::txt(QStringLiteral("temizle")), linkStyle, body);
    clear->setObjectName(objectName + QStringLiteral("_temizle"));
    clear->setCursor(Qt::PointingHandCursor);
    QObject::connect(clear, &QAbstractButton::clicked, body, [onClear] { onClear(); });
    buttons->addWidget(all);
    buttons->addSpacing(16);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return body;
}

} // namespace notification
