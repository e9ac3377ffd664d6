#include "widget/display/busy_bar.h"

#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QProgressBar>

namespace widget {

QProgressBar *busyBar(const QString &objectName, QWidget *parent, const BusyBarLook &look)
{
    auto *bar = new QProgressBar(parent);
    if (!objectName.isEmpty())
        bar->setObjectName(objectName);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    if (look.height > 0)
        bar->setFixedHeight(look.height);
    if (!look.native) {
        const QColor chunk = look.colour.isValid() ? look.colour : tmpl::getColors().primary;
        bar->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:transparent;}"
                                          "QProgressBar::chunk{background:%1;}")
                               .arg(cssColor(chunk)));
    }
    if (look.keepSpace) {
        QSizePolicy keep = bar->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        bar->setSizePolicy(keep);
    }
    if (look.hidden)
        bar->hide();
    return bar;
}

} // namespace widget
