#include "panels/Trellix_GuiCommon.h"

namespace
{
// The innermost live scope; panels are built on the message thread only.
Trellix_GuiCommon::SharedLookAndFeelScope* currentScope = nullptr;
} // namespace

Trellix_GuiCommon::SharedLookAndFeelScope::SharedLookAndFeelScope() : set (std::make_shared<Trellix_LookAndFeelSet>()), outer (currentScope)
{
    JUCE_ASSERT_MESSAGE_THREAD
    currentScope = this;
}

Trellix_GuiCommon::SharedLookAndFeelScope::~SharedLookAndFeelScope()
{
    jassert (currentScope == this); // scopes end in the reverse order of their start
    currentScope = outer;
}

Trellix_GuiCommon::Trellix_GuiCommon()
    : lookAndFeelHolder (currentScope != nullptr ? currentScope->set : std::make_shared<Trellix_LookAndFeelSet>()),
      lookAndFeels (*lookAndFeelHolder)
{
}

Trellix_GuiCommon::~Trellix_GuiCommon()
{
    // Nothing may call back into a half-destroyed panel.
    stopTimer();
    cancelPendingUpdate();
}
