namespace zeltra::Mouse
{
    EnterParent::EnterParent (juce::Component& componentToWatch)
        : parent (componentToWatch)
    {
        parent.addMouseListener (&listener, true);
    }

    EnterParent::~EnterParent()
    {
        parent.removeMouseListener (&listener);
        listener.cancelPendingUpdate();
    }

    void EnterParent::remember (const juce::MouseEvent& event, bool isOver)
    {
        mouseOver = isOver;
        lastEvent.reset();
        lastEvent.emplace (event.getEventRelativeTo (&parent));
        listener.triggerAsyncUpdate();
    }

    void EnterParent::Helper::mouseEnter (const juce::MouseEvent& event)
    {
        owner.remember (event, true);
    }

    void EnterParent::Helper::mouseExit (const juce::MouseEvent& event)
    {
        // Moving from the watched component onto one of its children exits the one and enters the other
        // before the report goes out, so the report still says "over".
        owner.remember (event, false);
    }

    void EnterParent::Helper::handleAsyncUpdate()
    {
        if (owner.notifiedOver == owner.mouseOver || ! owner.lastEvent.has_value())
            return;

        owner.notifiedOver = owner.mouseOver;

        // A hover report must never throw into the message loop.
        try
        {
            if (owner.mouseOver)
                owner.mouseEnterParent (*owner.lastEvent);
            else
                owner.mouseExitParent (*owner.lastEvent);
        }
        catch (...)
        {
            jassertfalse;
        }
    }
} // namespace zeltra::Mouse
