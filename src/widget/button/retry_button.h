#pragma once

#include <QWidget>
#include <functional>

namespace widget {

class SButton;

//! The "tekrar_dene" button that a page puts under its error view (180 × 44, a refresh icon);
//! pressing it calls `onRetry`.
SButton *retryButton(std::function<void()> onRetry, QWidget *parent = nullptr);

} // namespace widget
