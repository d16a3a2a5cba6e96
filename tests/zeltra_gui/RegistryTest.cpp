/*
 * Checks how the look-and-feel and view managers register factories by name, create objects from
 * them and release them. Small component and look-and-feel types stand in for real ones, and the
 * static assertions settle at compile time which of them can be attached to a model. The tests
 * cover two rules of registering: an entry that exists already is kept, and names are
 * case-sensitive. Release order is observed through tokens captured in the registered functions,
 * which write to a log that outlives the manager under test.
 */
#include <gtest/gtest.h>
#include <zeltra_data_structures/zeltra_data_structures.h>
#include <zeltra_look_and_feel/zeltra_look_and_feel.h>

namespace
{
    using LookAndFeelManager = zeltra::LookAndFeel::Manager;

    // Has the attachTo signature that binding needs, so it satisfies AttachableToModel.
    struct Bound : juce::Component
    {
        void attachTo (zeltra::Model&) {}
    };

    // Has no attachTo at all, which is allowed: a component of this kind can be registered without
    // being bound to a model.
    struct Unbound : juce::Component
    {
    };

    // Declares attachTo with a parameter that no model converts to. Telling this apart from
    // Unbound is what lets a wrong signature be refused rather than passed over.
    struct Misbound : juce::Component
    {
        void attachTo (int) {}
    };

    static_assert (zeltra::View::AttachableToModel<Bound>);
    static_assert (! zeltra::View::AttachableToModel<Unbound> && ! zeltra::View::DeclaresAttachTo<Unbound>);
    // registerComponent<Misbound> does not compile: its attachTo could never bind it.
    static_assert (zeltra::View::DeclaresAttachTo<Misbound> && ! zeltra::View::AttachableToModel<Misbound>);

    // Keeps its constructor arguments so a test can see which registration made it and with which
    // values.
    struct Tinted : juce::LookAndFeel_V4
    {
        explicit Tinted (juce::Colour c, juce::String n) : colour (c), name (std::move (n)) {}
        juce::Colour colour;
        juce::String name;
    };

    struct Other : juce::LookAndFeel_V4
    {
    };

    /** Writes its name into a shared log when destroyed, so a test sees when a map lets go of its entry. */
    struct Token
    {
        Token (std::shared_ptr<juce::StringArray> l, juce::String n) : log (std::move (l)), name (std::move (n)) {}
        ~Token() { log->add (name); }

        // Shared ownership keeps the log alive until the last token has written to it.
        std::shared_ptr<juce::StringArray> log;
        juce::String name;
    };

    template <typename Signature>
    std::function<Signature> loggingEntry (const std::shared_ptr<juce::StringArray>& log, const juce::String& name)
    {
        using Result = typename std::function<Signature>::result_type;
        // std::function needs a copyable target, so the token is held by shared_ptr. Copies of the
        // entry share one token, and the name is logged once, when the last copy goes.
        return [token = std::make_shared<Token> (log, name)] (auto&&...) -> Result {
            // A non-void entry returns a value-initialised result, which is a null pointer for the
            // create signatures used here.
            if constexpr (! std::is_void_v<Result>)
                return Result {};
        };
    }
} // namespace

TEST (Registry, FirstLookAndFeelRegistrationWinsAndEveryCallMakesANewOne)
{
    LookAndFeelManager registry;
    auto name = juce::String ("first");
    // The name is passed as an lvalue and changed on the next line, so the "first" expected below
    // proves that the registry kept its own copy and not a reference.
    registry.registerLookAndFeel<Tinted> ("knob", juce::Colours::red, name);
    name = "changed after registering";
    registry.registerLookAndFeel<Other> ("knob");
    registry.registerLookAndFeel<Tinted> ("knob", juce::Colours::blue, juce::String ("second"));

    const auto a = registry.create ("knob");
    const auto b = registry.create ("knob");
    ASSERT_NE (a, nullptr);
    // Both objects are still alive here, so different addresses do mean different objects.
    EXPECT_NE (a.get(), b.get());
    const auto* tinted = dynamic_cast<Tinted*> (a.get());
    ASSERT_NE (tinted, nullptr);
    EXPECT_EQ (tinted->colour, juce::Colours::red);
    EXPECT_EQ (tinted->name, "first");
    EXPECT_EQ (registry.getFunctionMap().create.size(), 1u);

    // A name that was not registered gives null and no exception; "Knob" fails in the same way
    // because case counts.
    EXPECT_EQ (registry.create ("toggle1"), nullptr);
    EXPECT_EQ (registry.create ("Knob"), nullptr);
}

TEST (Registry, TextBoxLookAndFeelIsANewTwoToneEachTime)
{
    LookAndFeelManager registry;
    // The typeface is converted to a Ptr here, so the registered argument is a counted reference.
    registry.registerLookAndFeel<zeltra::LookAndFeel::TwoTone> ("textBox", juce::Typeface::Ptr (zeltra::Fonts::OpenSansBold));
    const auto a = registry.create ("textBox");
    const auto b = registry.create ("textBox");
    EXPECT_NE (dynamic_cast<zeltra::LookAndFeel::TwoTone*> (a.get()), nullptr);
    EXPECT_NE (dynamic_cast<zeltra::LookAndFeel::TwoTone*> (b.get()), nullptr);
    EXPECT_NE (a.get(), b.get());
}

TEST (Registry, InstancesAreKeptByComponentID)
{
    LookAndFeelManager registry;
    registry.registerLookAndFeel<Other> ("knob");
    // A reference to the registry's own map: create() hands over ownership and the caller stores
    // the instance under a component ID, where getInstance then finds it.
    auto& instances = registry.getFunctionMap().instances;
    instances["knob_OUTPUT"] = registry.create ("knob");

    EXPECT_EQ (registry.getInstance ("knob_OUTPUT"), instances.at ("knob_OUTPUT").get());
    EXPECT_EQ (registry.getInstance ("knob_EQUALISER_Q"), nullptr);
}

TEST (Registry, ViewInstancesGoLastAndOutliveNoComponentThatUsesThem)
{
    auto log = std::make_shared<juce::StringArray>();
    // Declared outside the inner scope, so it outlives the registry and whatever look and feel the
    // registry owns.
    juce::Component knob;
    {
        LookAndFeelManager registry;
        // Entries are put straight into the maps because registerLookAndFeel would make its own
        // functions, which carry no token.
        registry.getFunctionMap().create.emplace ("knob", loggingEntry<std::unique_ptr<juce::LookAndFeel>()> (log, "create"));
        registry.getFunctionMap().setImage.emplace ("knob", loggingEntry<void (juce::LookAndFeel*, const juce::Image&)> (log, "setImage"));

        struct Logged : juce::LookAndFeel_V4
        {
            explicit Logged (std::shared_ptr<juce::StringArray> l) : log (std::move (l)) {}
            ~Logged() override { log->add ("instance"); }
            std::shared_ptr<juce::StringArray> log;
        };
        registry.getFunctionMap().instances["knob_OUTPUT"] = std::make_unique<Logged> (log);
        knob.setLookAndFeel (registry.getInstance ("knob_OUTPUT"));
        // The component must let go first: JUCE asserts in debug builds when a look and feel is
        // destroyed while a component still uses it.
        knob.setLookAndFeel (nullptr);
    }
    // The end of the scope destroyed the registry, and the log shows its instances going after
    // both function maps.
    EXPECT_EQ (*log, juce::StringArray ({ "create", "setImage", "instance" }));
}

TEST (Registry, ComponentFactoriesAreReleasedCreateThenAttachThenSetImage)
{
    auto log = std::make_shared<juce::StringArray>();
    {
        // The manager is given null pointers and destroyed without creating a component, so the
        // log holds nothing but the release of the entries.
        zeltra::View::Manager manager (nullptr, nullptr);
        manager.registerFactories ("knob",
                                   loggingEntry<std::unique_ptr<juce::Component>()> (log, "create"),
                                   loggingEntry<void (juce::Component*, zeltra::Model&)> (log, "attach"),
                                   loggingEntry<void (juce::Component*, const juce::Image&)> (log, "setImage"));
    }
    EXPECT_EQ (*log, juce::StringArray ({ "create", "attach", "setImage" }));
}

TEST (Registry, EachComponentEntryIsAddedOnlyWhereTheNameIsMissing)
{
    zeltra::View::Manager manager (nullptr, nullptr);
    auto& map = manager.getFunctionMap();
    // A plain function, so the entry's target can be told apart from the lambdas that registering makes.
    using AttachFunction = void (*) (juce::Component*, zeltra::Model&);
    const AttachFunction keptAttach = [] (juce::Component*, zeltra::Model&) {};
    // Filled in before registering, so "knob" has an attach entry but no create entry yet. The
    // first registration has to add the missing one and leave this one alone.
    map.attach.emplace ("knob", keptAttach);

    manager.registerComponent<Bound> ("knob");
    // By now "knob" has a create entry, so this registration must not replace it; the check below
    // still gets a Bound.
    manager.registerComponent<Unbound> ("knob");

    EXPECT_NE (dynamic_cast<Bound*> (manager.create ("knob").get()), nullptr);
    // target() returns null unless the stored callable has exactly this type, so a lambda from
    // registerComponent would show up as null.
    const auto* attach = map.attach.at ("knob").target<AttachFunction>();
    ASSERT_NE (attach, nullptr) << "the attach entry was replaced";
    EXPECT_EQ (*attach, keptAttach);
    EXPECT_TRUE (manager.isRegistered ("knob"));
    EXPECT_FALSE (manager.isRegistered ("Knob"));

    // setImage entries do nothing, whatever they are given.
    map.setImage.at ("knob") (nullptr, juce::Image());
}
