#include "module/cabinet/view/setting/form_parts.h"

#include "core/i18n/lang.h"
#include "report/model/value_text.h"
#include "widget/container/containers.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QColor>
#include <QJsonValue>
#include <QLabel>
#include <QVBoxLayout>

namespace cabinet {

QString storedText(const QJsonValue &value)
{
    return report::valueText(value);
}

QColor successColour()
{
    return {0x2e, 0x7d, 0x32};
}

QColor errorColour()
{
    return {0xc6, 0x28, 0x28};
}

QColor warningColour()
{
    return {0xef, 0x6c, 0x00};
}

QString tr_(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

QLabel *fieldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(widget::lineStart());
    return label;
}

QWidget *titledBox(const char *titleKey, bool required, QWidget *content)
{
    QString title = core::Lang::txt(QString::fromLatin1(titleKey));
    if (required)
        title += QStringLiteral(" *");
    auto *heading = widget::textLabel(title, 14, true, widget::style::scheme().primary, nullptr);
    heading->setAlignment(widget::lineStart());
    auto *box = new widget::SContentPrimaryContainer(content, {.title = heading});
    box->setObjectName(QString::fromLatin1(titleKey) + QStringLiteral("Box"));
    return box;
}

QWidget *busyPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new widget::BusySpinner(36, {}), 0, Qt::AlignCenter);
    return page;
}

} // namespace cabinet
