#pragma once

#include "template/template.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

class QNetworkAccessManager;
class QPainterPath;

namespace widget {

//! A picture fetched from an address through the shared image cache; it shows a loading panel
//! meanwhile and hands over to a replacement when loading fails.
class NetworkImage : public QWidget
{
    Q_OBJECT
public:
    enum class State { Loading, Loaded, Failed };

    NetworkImage(const QString &address, tmpl::ImageFit fit, QWidget *parent = nullptr);
    State state() const { return m_state; }
    QString address() const { return m_address; }
    //! Built and shown in place of the picture when loading fails.
    void setErrorWidgetFactory(std::function<QWidget *()> factory);
    //! Clips the picture to a circle (avatars).
    void setCircular(bool circular);
    //! Rounds the corners of the shown picture and of the loading panel; 0 keeps them square.
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setProgressColor(const QColor &color) { m_progressColor = color; }

    //! The network access used for pictures; tests may replace it.
    static void setNetworkAccess(QNetworkAccessManager *manager);
    //! Empties the in-memory picture cache.
    static void clearMemoryCache();

signals:
    void stateChanged(State state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void load();
    void finish(const QImage &image);
    QPainterPath outline(const QRectF &area) const;

    QString m_address;
    tmpl::ImageFit m_fit;
    State m_state = State::Loading;
    QImage m_image;
    qreal m_opacity = 1;
    qreal m_progress = -1;
    bool m_circular = false;
    qreal m_cornerRadius = 0;
    QColor m_progressColor = QColor(0xF4, 0x43, 0x36);
    std::function<QWidget *()> m_errorFactory;
    QPointer<QWidget> m_errorWidget;
};

} // namespace widget
