#pragma once

// The main module's app-bar items: the new-record button and the QR scanner's button.

#include "core/module/app_module.h"

#include <QPointer>
#include <QToolButton>
#include <functional>

namespace stravon {

//! The app bar's foreground: the template's own colour, else the scheme's on-primary.
QColor appBarForeground();

//! An add icon that opens the new-customer form titled "yeni_kayit"; on large and extra-large
//! windows the title follows the icon.
class NewRecordButton final : public QToolButton
{
    Q_OBJECT
public:
    explicit NewRecordButton(core::Context context, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followWidth();
    void open();

    QPointer<QWidget> m_window;
};

//! A QR-viewfinder icon that opens `page` (built on press) as a page titled "kod_oku", without
//! the framework's app bar.
QToolButton *qrScannerButton(std::function<QWidget *()> page, QWidget *parent = nullptr);

} // namespace stravon
