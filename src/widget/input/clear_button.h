#pragma once

class QLineEdit;

namespace widget {

//! Turns on `field`'s clear button with the style's own picture. Qt's style reads that picture
//! through an image reader that asks every image plugin first, which loads all of them (and
//! libjpeg with one) for a 16-pixel PNG built into Qt; here the same PNG is read by Qt's own
//! PNG reader alone. Other styles than Fusion keep their own picture.
void enableClearButton(QLineEdit *field);

} // namespace widget
