/*
 * Builds a screen's key handling, with Enter going to the virtual enterPressed, and closes the
 * screen through its frame.
 */
#include "app/screens/Screen.h"

#include "app/screens/MainFrame.h"

namespace avola {

// No Escape fallback is given, so an Escape missing from the key table goes on to the control.
Screen::Screen(Session& session, MainFrame& frame, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_frame(frame),
      m_keys(new KeyDispatcher(this, [this](QWidget* field) { enterPressed(field); }))
{
}

void Screen::closeScreen()
{
    m_frame.closeScreen(this);
}

}  // namespace avola
