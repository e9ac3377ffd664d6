#include "widget/input/clear_button.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace widget {

namespace {

// The picture QCommonStyle gives a line edit's clear button.
const char kClearPicture[] = ":/qt-project.org/styles/commonstyle/images/cleartext-16.png";

//! Fusion, with the clear button's picture read without the image plugins.
class ClearButtonStyle final : public QProxyStyle
{
public:
    ClearButtonStyle(QStyle *base, QIcon clear)
        : QProxyStyle(base)
        , m_clear(std::move(clear))
    {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        if (which == SP_LineEditClearButton)
            return m_clear;
        return QProxyStyle::standardIcon(which, option, widget);
    }

private:
    QIcon m_clear;
};

//! One style for every such field while the application's style is Fusion; null otherwise, or
//! when Qt carries no such picture.
QStyle *clearButtonStyle()
{
    static QPointer<QStyle> style;
    static QStyle *madeFor = nullptr;
    QStyle *application = QApplication::style();
    if (style && madeFor == application)
        return style;
    madeFor = application;
    style = nullptr;
    if (application->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return nullptr;
    QImageReader reader(QString::fromLatin1(kClearPicture), "png");
    // With detection on, the reader asks every plugin before its own PNG reader.
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    QStyle *base = QStyleFactory::create(application->name());
    if (picture.isNull() || !base) {
        delete base;
        return nullptr;
    }
    style = new ClearButtonStyle(base, QIcon(QPixmap::fromImage(picture)));
    style->setParent(qApp);
    return style;
}

} // namespace

void enableClearButton(QLineEdit *field)
{
    if (QStyle *style = clearButtonStyle())
        field->setStyle(style);
    field->setClearButtonEnabled(true);
}

} // namespace widget
