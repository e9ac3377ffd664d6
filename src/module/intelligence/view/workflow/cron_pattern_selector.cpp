/*
 * Lets the user pick a cron pattern, either from ready-made ones or through a small builder, and
 * reports the choice with changed. The constructor sorts the stored pattern into one of three
 * cases: a ready button, a schedule the builder can hold, or a text shown as stored. After that
 * each control writes to m_schedule and goes through builderChanged, which redraws the controls
 * with showBuilder and emits the pattern if the limit allows it. m_updating separates the redraw's
 * own signals from the user's.
 */
#include "module/intelligence/view/workflow/cron_pattern_selector.h"

#include "core/i18n/lang.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace intelligence::workflow {

using core::Lang;

namespace {

// Pads to two digits with zeros: 7 gives "07" and 15 stays "15".
QString padded(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

CronPatternSelector::CronPatternSelector(core::CroneLimit limit, const QString &storedPattern,
                                         QWidget *parent)
    : QWidget(parent)
    , m_limit(std::move(limit))
    , m_stored(storedPattern)
{
    setObjectName(QStringLiteral("cronPatternSelector"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(this);
    const QList<ReadyPattern> available = availablePatterns(m_limit);
    bool readyStored = false;
    if (!available.isEmpty())
        column->addWidget(new QLabel(QStringLiteral("<b>") +
                                         Lang::txt(QStringLiteral("wf_ready_heading")) +
                                         QStringLiteral("</b>"),
                                     this));
    for (const ReadyPattern &ready : available) {
        const std::optional<FrequencyBadge> badge = frequencyBadge(ready.pattern);
        auto *button =
            new QRadioButton(ready.description + QStringLiteral("   ") + ready.pattern +
                                 (badge ? QStringLiteral("   [") + badge->text + u']' : QString()),
                             this);
        // Fixed left to right so that description, pattern and badge keep their order in a
        // right-to-left language as well.
        button->setLayoutDirection(Qt::LeftToRight);
        // chooseReady finds the button again by this property, as the visible text also carries
        // the description and the badge.
        button->setProperty("pattern", ready.pattern);
        group->addButton(button);
        m_ready.append(button);
        column->addWidget(button);
        if (ready.pattern == storedPattern) {
            button->setChecked(true);
            readyStored = true;
        }
        // clicked comes only from the user and not from setChecked, so restoring a stored choice
        // emits nothing and chooseReady does not call itself.
        connect(button, &QRadioButton::clicked, this,
                [this, pattern = ready.pattern] { chooseReady(pattern); });
    }
    m_customButton = new QRadioButton(Lang::txt(QStringLiteral("wf_custom_create")), this);
    group->addButton(m_customButton);
    column->addWidget(m_customButton);

    m_builder = new QWidget(this);
    auto *grid = new QGridLayout(m_builder);
    grid->addWidget(new QLabel(Lang::txt(QStringLiteral("wf_repeat_frequency")), m_builder), 0, 0);
    m_frequency = new QComboBox(m_builder);
    m_frequency->addItems({Lang::txt(QStringLiteral("gunluk")),
                           Lang::txt(QStringLiteral("haftalik")),
                           Lang::txt(QStringLiteral("aylik"))});
    grid->addWidget(m_frequency, 0, 1);
    grid->addWidget(new QLabel(Lang::txt(QStringLiteral("wf_hour")), m_builder), 1, 0);
    m_hour = new QComboBox(m_builder);
    // The item's index equals the hour; the change handler and showBuilder both count on that.
    for (int hour = 0; hour < 24; ++hour)
        m_hour->addItem(padded(hour), hour);
    grid->addWidget(m_hour, 1, 1);
    grid->addWidget(new QLabel(Lang::txt(QStringLiteral("wf_minute")), m_builder), 2, 0);
    m_minute = new QComboBox(m_builder);
    // Quarter hours only, so index and minute convert by 15: index 3 is minute 45.
    for (int minute : {0, 15, 30, 45})
        m_minute->addItem(padded(minute), minute);
    grid->addWidget(m_minute, 2, 1);
    m_weekDays = new QWidget(m_builder);
    auto *days = new QHBoxLayout(m_weekDays);
    days->setContentsMargins(0, 0, 0, 0);
    days->addWidget(new QLabel(Lang::txt(QStringLiteral("wf_which_days")), m_weekDays));
    // Shown from Monday on, but numbered as cron does, with Sunday as 0. The number, not the
    // position, is what goes into the schedule.
    const QList<std::pair<QString, int>> chips = {
        {Lang::txt(QStringLiteral("pzt")), 1}, {Lang::txt(QStringLiteral("sal")), 2},
        {Lang::txt(QStringLiteral("car")), 3}, {Lang::txt(QStringLiteral("per")), 4},
        {Lang::txt(QStringLiteral("cum")), 5}, {Lang::txt(QStringLiteral("cmt")), 6},
        {Lang::txt(QStringLiteral("paz")), 0}};
    for (const auto &[name, day] : chips) {
        auto *chip = new QCheckBox(name, m_weekDays);
        chip->setProperty("day", day);
        m_chips.append(chip);
        days->addWidget(chip);
        // toggled also fires when showBuilder sets the chip. Without the m_updating test, that
        // refresh would flip the day straight back in the schedule.
        connect(chip, &QCheckBox::toggled, this, [this, day = day] {
            if (m_updating)
                return;
            m_schedule.toggleWeekDay(day);
            builderChanged();
        });
    }
    grid->addWidget(m_weekDays, 3, 0, 1, 2);
    m_monthDay = new QWidget(m_builder);
    auto *month = new QHBoxLayout(m_monthDay);
    month->setContentsMargins(0, 0, 0, 0);
    month->addWidget(new QLabel(Lang::txt(QStringLiteral("wf_which_month_day")), m_monthDay));
    m_day = new QComboBox(m_monthDay);
    // Days start at 1 and indexes at 0, so day 31 sits at index 30; the handler adds the one and
    // showBuilder takes it off.
    for (int day = 1; day <= 31; ++day)
        m_day->addItem(Lang::txt(QStringLiteral("wf_month_day_item"),
                                 {{QStringLiteral("day"), QString::number(day)}}),
                       day);
    month->addWidget(m_day);
    grid->addWidget(m_monthDay, 4, 0, 1, 2);
    m_summary = new QLabel(m_builder);
    m_summary->setObjectName(QStringLiteral("cronSummary"));
    m_summary->setStyleSheet(
        QStringLiteral("background:#EFF6FF;color:#1E3A8A;border-radius:6px;padding:6px;"));
    grid->addWidget(m_summary, 5, 0, 1, 2);
    column->addWidget(m_builder);

    // The handlers are connected after the boxes are filled, because adding the first item already
    // changes the current index and would otherwise count as a choice.
    connect(m_frequency, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_updating)
            return;
        // The index is cast straight to the enum and showBuilder casts it back, so the order of
        // the box's items and the values of Frequency must match.
        m_schedule.frequency = CustomSchedule::Frequency(index);
        builderChanged();
    });
    connect(m_hour, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_updating)
            return;
        m_schedule.hour = index;
        builderChanged();
    });
    connect(m_minute, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_updating)
            return;
        m_schedule.minute = index * 15;
        builderChanged();
    });
    connect(m_day, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_updating)
            return;
        m_schedule.dayOfMonth = index + 1;
        builderChanged();
    });
    // Only opens the builder. Nothing is emitted until a field changes, so the previous choice
    // holds until then.
    connect(m_customButton, &QRadioButton::clicked, this, [this] {
        m_custom = true;
        showBuilder();
    });

    // Reached by any stored pattern without a button, including a ready-made one the limit has
    // filtered out. If it cannot be read as a schedule, m_schedule keeps its defaults and the
    // summary shows the stored text. With an empty pattern no button is checked and the builder
    // stays hidden.
    if (!storedPattern.isEmpty() && !readyStored) {
        m_custom = true;
        m_customButton->setChecked(true);
        if (const std::optional<CustomSchedule> read = readCustomSchedule(storedPattern))
            m_schedule = *read;
        else
            m_showsStored = true;
    }
    showBuilder();
}

QString CronPatternSelector::summary() const
{
    return m_showsStored ? patternDescription(m_stored) : m_schedule.description();
}

QString CronPatternSelector::summaryPattern() const
{
    return m_showsStored ? m_stored : m_schedule.pattern();
}

// Emits the pattern as given, without asking the limit: the buttons were made only for available
// patterns. m_schedule is left alone, so the builder returns with its earlier values.
void CronPatternSelector::chooseReady(const QString &pattern)
{
    m_custom = false;
    for (QRadioButton *button : std::as_const(m_ready)) {
        if (button->property("pattern").toString() == pattern)
            button->setChecked(true);
    }
    showBuilder();
    emit changed(pattern);
}

// Does not switch to custom mode: a hidden builder stays hidden, though changed may still be
// emitted.
void CronPatternSelector::setSchedule(const CustomSchedule &schedule)
{
    m_schedule = schedule;
    builderChanged();
}

void CronPatternSelector::builderChanged()
{
    // Cleared before the redraw, since summary and summaryPattern read it and would go on showing
    // the stored pattern.
    m_showsStored = false;
    showBuilder();
    const QString pattern = m_schedule.pattern();
    // A pattern the limit refuses stays visible in the builder with a warning but is not emitted,
    // so listeners keep the last one they were given.
    if (m_limit.isPatternAllowed(pattern))
        emit changed(pattern);
}

void CronPatternSelector::showBuilder()
{
    // The setters below fire the same signals as a user's change; the flag makes the handlers
    // return early and must be cleared at the end, or the controls would stop working.
    m_updating = true;
    m_builder->setVisible(m_custom);
    m_frequency->setCurrentIndex(int(m_schedule.frequency));
    m_hour->setCurrentIndex(m_schedule.hour);
    m_minute->setCurrentIndex(m_schedule.minute / 15);
    m_day->setCurrentIndex(m_schedule.dayOfMonth - 1);
    for (QCheckBox *chip : std::as_const(m_chips))
        chip->setChecked(m_schedule.weekDays.contains(chip->property("day").toInt()));
    m_weekDays->setVisible(m_schedule.frequency == CustomSchedule::Frequency::weekly);
    m_monthDay->setVisible(m_schedule.frequency == CustomSchedule::Frequency::monthly);
    const QString pattern = summaryPattern();
    // The label reads this as rich text, so translated texts and the pattern are escaped before
    // they are joined to the markup.
    QString text = QStringLiteral("<b>") +
                   Lang::txt(QStringLiteral("wf_summary_heading")).toHtmlEscaped() +
                   QStringLiteral("</b><br>") + summary().toHtmlEscaped() +
                   QStringLiteral("<br><span style='font-family:monospace'>") +
                   Lang::txt(QStringLiteral("wf_pattern_label")).toHtmlEscaped() + u' ' +
                   pattern.toHtmlEscaped() + QStringLiteral("</span>");
    if (!m_limit.isPatternAllowed(pattern))
        text += QStringLiteral("<br><span style='color:#DC2626'>") +
                Lang::txt(QStringLiteral("wf_once_a_day_only")).toHtmlEscaped() +
                QStringLiteral("</span>");
    m_summary->setText(text);
    m_updating = false;
}

} // namespace intelligence::workflow
