/*
 * Places the editor's controls in a top and a bottom bar, ties their values to the model's state
 * tree and lays them out. The constructor moves row i into bar i and then calls bindToState(),
 * which hands each bar and each of its controls to bind(). On a resize the bars are stacked first,
 * then layOutRow() divides each bar among its row. The rows are only borrowed: they keep owning
 * the controls and give the layout its order, while the bars are merely the controls' parents.
 */
namespace zeltra
{
    namespace
    {
        // A control that does not implement Sized counts as one row height wide.
        Panel::Width getWidthOf (const juce::Component& component)
        {
            if (const auto* sized = dynamic_cast<const Panel::Sized*> (&component))
                return sized->getPanelWidth();
            return Panel::Width::rowHeight;
        }

        // With no growth and a basis of zero, the minimum width and height decide the item's size.
        juce::FlexItem makeItem (juce::Component& component, float minimumWidth, float minimumHeight)
        {
            return juce::FlexItem (component).withFlex (0.0f, 1.0f, 0.0f).withMinWidth (minimumWidth).withMinHeight (minimumHeight);
        }
    } // namespace

    void Panel::PanelComponent::paint (juce::Graphics& g)
    {
        g.fillAll (findColour (juce::ResizableWindow::backgroundColourId));
    }

    Panel::Panel (Rows& rowsToUse, zeltra::Model& modelToUse)
        : rows (rowsToUse),
          model (modelToUse)
    {
        setComponentID (zeltra::Identifier<juce::String>::panel);

        // The order matters: index 0 is the top bar and takes rows[0], index 1 the bottom bar and
        // rows[1].
        for (const auto& name : { zeltra::Identifier<juce::String>::panelTop, zeltra::Identifier<juce::String>::panelBottom })
            bars.push_back (std::make_unique<PanelComponent> (name));

        for (std::size_t i = 0; i < bars.size(); ++i)
        {
            auto& bar = *bars[i];
            if (i < rows.size())
            {
                // addChildComponent() leaves visibility as it is, so the control is made visible
                // first; layOutRow() skips hidden controls.
                rows[i].forEach ([&bar] (juce::Component& control) {
                    control.setVisible (true);
                    bar.addChildComponent (control);
                });
            }
            bar.setVisible (true);
            addChildComponent (bar);
        }

        // Must follow the loop above, because bind() reads the component ID of a control's parent.
        bindToState();
    }

    Panel::~Panel()
    {
        setLookAndFeel (nullptr);

        // The row controls belong to the editor: take them out of the bars before the bars go.
        while (! bars.empty())
        {
            bars.back()->removeAllChildren();
            bars.pop_back();
        }
    }

    void Panel::bindToState()
    {
        for (auto& bar : bars)
        {
            bind (*bar);
            for (auto* control : bar->getChildren())
                bind (*control);
        }
    }

    // Finds the control's place in the state tree. A node carrying the parent's ID comes first and
    // holds one property per control; next comes a node carrying the control's own ID; failing
    // both, a new node is made from the control's present value. A component without an ID is
    // neither bound nor attached.
    void Panel::bind (juce::Component& component)
    {
        const auto id = component.getComponentID();
        if (id.isEmpty())
            return;

        // A control zeltra::Value does not know hands out one shared empty value: never bind that.
        if (zeltra::Value::isNonVoid (&component) && model.state.isValid())
        {
            using Id = zeltra::Identifier<juce::Identifier>;
            auto& value = zeltra::Value::getFrom (&component);
            const auto parentID = component.getParentComponent() != nullptr ? component.getParentComponent()->getComponentID() : juce::String();

            auto container = model.state.getChildWithName (Id::parameter);
            if (! container.isValid())
            {
                container = juce::ValueTree (Id::parameter);
                model.state.appendChild (container, nullptr);
            }

            const juce::Identifier property (id);
            if (auto shared = parentID.isNotEmpty() ? container.getChildWithProperty (Id::id, parentID) : juce::ValueTree(); shared.isValid())
            {
                // Only a missing property is filled from the control; a stored one is left alone
                // and the control takes it over.
                if (! shared.hasProperty (property))
                    shared.setProperty (property, value.getValue(), nullptr);
                value.referTo (shared.getPropertyAsValue (property, nullptr));
            }
            else if (auto own = container.getChildWithProperty (Id::id, id); own.isValid())
            {
                // The stored value wins: the control takes it and nothing is written.
                value.referTo (own.getPropertyAsValue (Id::value, nullptr));
            }
            else
            {
                // The node gets its ID and value, and the control is bound to it, before it joins
                // the tree, so listeners on the tree meet a finished node.
                juce::ValueTree node (Id::param);
                node.setProperty (Id::id, id, nullptr);
                node.setProperty (Id::value, value.getValue(), nullptr);
                value.referTo (node.getPropertyAsValue (Id::value, nullptr));
                container.appendChild (node, nullptr);
            }
        }

        // Comes after the binding, so the handler already sees the value from the state. It also
        // runs for a control whose value was not bound.
        if (auto* control = dynamic_cast<zeltra::Component*> (&component); control != nullptr && control->onAttach)
            control->onAttach();
    }

    void Panel::resized()
    {
        const auto barHeight = (float) model.getParameterManager().getPanelHeight();

        auto column = zeltra::FlexBox::column;
        for (auto& bar : bars)
            column.items.add (makeItem (*bar, (float) getWidth(), barHeight));
        column.performLayout (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), (float) getHeight()));

        // The bars have their bounds by now, which layOutRow() needs to measure the space inside
        // them.
        for (std::size_t i = 0; i < bars.size() && i < rows.size(); ++i)
            layOutRow (*bars[i], rows[i]);
    }

    void Panel::layOutRow (PanelComponent& bar, zeltra::Owner<juce::Component>& row)
    {
        // A 404 by 44 bar leaves w = 400 and h = 40. Two square controls take 40 + 4 each, so the
        // preset selector gets 400 - 88 = 312. A bar smaller than its insets gives 0, not a
        // negative size.
        const auto w = std::max (0, bar.getWidth() - 2 * barInset);
        const auto h = std::max (0, bar.getHeight() - 2 * barInset);

        // The preset selector's share leaves out its own margins, as the bar always has; with it the items
        // are a little longer than the row, and space-between then sets the last control flush at the end.
        auto remainder = w;
        row.forEach ([&] (juce::Component& control) {
            if (getWidthOf (control) != Width::remainder)
                remainder -= h + 2 * itemMargin;
        });
        remainder = std::max (0, remainder);

        auto flexRow = zeltra::FlexBox::row;
        row.forEach ([&] (juce::Component& control) {
            auto minimumWidth = h;
            switch (getWidthOf (control))
            {
                case Width::threeRowHeights:
                    minimumWidth = 3 * h;
                    break;
                case Width::remainder:
                    // The test uses the width inside the insets: a 224 wide bar leaves 220 and
                    // hides the selector, a 225 wide one shows it. Setting it at each layout
                    // brings the selector back when the bar grows.
                    control.setVisible (w > minimumWidthForRemainder);
                    minimumWidth = remainder;
                    break;
                case Width::rowHeight:
                    break;
            }

            // Hidden controls are left out of the row, so they take up no space in it.
            if (control.isVisible())
                flexRow.items.add (makeItem (control, (float) minimumWidth, (float) h)
                                       .withMargin (juce::FlexItem::Margin (0.0f, (float) itemMargin, 0.0f, (float) itemMargin)));
        });
        flexRow.performLayout (juce::Rectangle<float> ((float) barInset, (float) barInset, (float) w, (float) h));
    }
} // namespace zeltra
