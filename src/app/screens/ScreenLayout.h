// How a screen or dialog fits any window from 1024 x 700 up, in every language: its content
// takes the room there is and scrolls when there is too little, and its button row stays in
// view below it, breaking onto a second line when the captions of a language are too long for
// one. The keys are shown only on the buttons, so the row must never be cut off.
//
//     auto* buttons = new ButtonRow(this);
//     buttons->addWidget(cmdNew);
//     buttons->addWidget(cmdClose);
//     LayOutScreen(this, content, buttons);   // content: a widget holding the fields and grids
#pragma once

#include <QLayout>
#include <QScrollArea>
#include <QWidget>

namespace avola {

// A row of buttons that wraps onto further lines when the window is too narrow for it. Hidden
// buttons take no room, so a screen can show one set of buttons while browsing and another
// while editing in the same row.
class ButtonRow : public QWidget {
    Q_OBJECT
public:
    // alignment: Qt::AlignLeft (the buttons start at the left) or Qt::AlignRight.
    explicit ButtonRow(QWidget* parent = nullptr, Qt::Alignment alignment = Qt::AlignLeft);

    void addWidget(QWidget* button);
    QSize sizeHint() const override;
};

// A scroll area for content that may be larger than the window: no frame, no focus stop of its
// own, the content stretched to the room there is and scrolled only when it needs more. Its
// size hint is the content's, so a dialog opens as large as its content wants.
class ContentScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit ContentScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Lays out host (a screen or a dialog) as its content in a ContentScrollArea above the button
// row. The content is reparented into the scroll area; host must not have a layout yet.
// Returns the host's layout.
QVBoxLayout* LayOutScreen(QWidget* host, QWidget* content, QWidget* buttonRow);
// The same for content given as a layout: it is put into a widget of its own first.
QVBoxLayout* LayOutScreen(QWidget* host, QLayout* content, QWidget* buttonRow);

}  // namespace avola
