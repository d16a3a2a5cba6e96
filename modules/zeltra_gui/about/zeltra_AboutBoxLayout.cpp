namespace zeltra
{
    // Drawn for the about box and kept here, not among the embedded resources, because the library
    // ships it to every product that shows an about box.
    const char* const AboutBox::default_layout = R"about(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<svg width="460px" height="420px" viewBox="0 0 460 420" version="1.1" xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" xml:space="preserve" xmlns:serif="http://www.serif.com/" style="fill-rule:evenodd;clip-rule:evenodd;stroke-linecap:round;stroke-linejoin:round;stroke-miterlimit:1.5;">
<g id="about">
<g id="text:-developer" serif:id="text: developer">
<text x="20px" y="90px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="100px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="110px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="120px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="130px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="140px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="150px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="160px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="170px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="180px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="190px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="200px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="210px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="220px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
<text x="20px" y="230px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;">%%credits%%</text>
</g>
<g id="text:-pluginWrapper" serif:id="text: pluginWrapper">
<text x="230px" y="351px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:14px;fill:#f0f;text-anchor:middle;">Unde&#xFB01;ned</text>
<text x="230px" y="351px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:14px;fill:#f0f;text-anchor:middle;">VST by Steinberg Media Technologies, GmbH.</text>
<text x="230px" y="351px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:14px;fill:#f0f;text-anchor:middle;">VST3 by Steinberg Media Technologies, GmbH.</text>
<text x="230px" y="351px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:14px;fill:#f0f;text-anchor:middle;">AU by Apple Computer, Inc.</text>
<text x="230px" y="351px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:14px;fill:#f0f;text-anchor:middle;">AUv3 by Apple Computer, Inc.</text>
<text x="230px" y="351px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:14px;fill:#f0f;text-anchor:middle;">AAX by Avid Technology, Inc.</text>
<text x="230px" y="351px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:14px;fill:#f0f;text-anchor:middle;">Standalone</text>
<text x="230px" y="351px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:14px;fill:#f0f;text-anchor:middle;">Unity Native Audio Plugin by Unity Technologies</text>
<text x="230px" y="351px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:14px;fill:#f0f;text-anchor:middle;">LV2 by Steve Harris, David Robillard and the LV2 contributors</text>
</g>
<rect id="about_us" x="0" y="0" width="460" height="420" style="fill:#151515;"/>
<g id="decoration">
<rect x="255.5" y="107" width="140" height="20" rx="5" ry="5" style="fill:#9b9b9b;fill-opacity:0.5;"/>
</g>
<g id="text">
<text id="version" x="325.5px" y="99px" style="font-family:'OpenSans-Bold', 'Open Sans', sans-serif;font-size:16px;fill:#f0f;text-anchor:middle;">VERSION</text>
<text id="developed_by" x="230px" y="219px" style="font-family:'OpenSans-Bold', 'Open Sans', sans-serif;font-size:16px;fill:#f0f;text-anchor:middle;">DEVELOPED BY</text>
<text id="versionString" x="325.5px" y="123px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:16px;fill:#ff0;text-anchor:middle;">%%versionString%%</text>
<text id="pluginWrapper" x="230px" y="351px" style="font-family:'OpenSans-Semibold', 'Open Sans', sans-serif;font-size:12px;fill:#f0f;text-anchor:middle;">%%pluginWrapper%%</text>
<text id="PRODUCT" x="230px" y="39px" style="font-family:'OpenSans-Bold', 'Open Sans', sans-serif;font-size:32px;fill:#f0552b;text-anchor:middle;">%%PRODUCT%%</text>
<text id="copyright" x="230px" y="367px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:10px;fill:#f0f;text-anchor:middle;">%%year%% %%legalCompanyName%%.</text>
<text id="trademark" x="230px" y="383px" style="font-family:'OpenSans-Regular', 'Open Sans', sans-serif;font-size:9px;fill:#f0f;text-anchor:middle;">%%productName%% and %%companyName%% are trademarks of %%legalCompanyName%%.\nVST is a trademark of Steinberg Media Technologies GmbH.</text>
</g>
<rect id="simpleLabel:-trademark" serif:id="simpleLabel: trademark" x="20" y="373" width="420" height="24" style="fill:none;stroke:#0ff;stroke-width:0.5px;"/>
<rect id="simpleLabel:-copyright" serif:id="simpleLabel: copyright" x="20" y="357" width="420" height="12" style="fill:none;stroke:#0ff;stroke-width:0.5px;"/>
<rect id="simpleLabel:-pluginWrapper" serif:id="simpleLabel: pluginWrapper" x="20" y="341" width="420" height="12" style="fill:none;stroke:#0ff;stroke-width:0.5px;"/>
<rect id="simpleLabel:-developed_by" serif:id="simpleLabel: developed_by" x="130" y="207" width="200" height="12" style="fill:none;stroke:#0ff;stroke-width:0.5px;"/>
<rect id="simpleLabel:-PRODUCT" serif:id="simpleLabel: PRODUCT" x="20" y="3" width="420" height="48" style="fill:none;stroke:#0ff;stroke-width:0.5px;"/>
<rect id="logo:-zeltra" serif:id="logo: zeltra" x="21" y="68" width="170" height="170" style="fill:none;stroke:#0ff;stroke-width:0.5px;"/>
<rect id="scrollingText:-developer" serif:id="scrollingText: developer" x="130" y="230" width="200" height="100" style="fill:none;stroke:#0ff;stroke-width:0.5px;"/>
<rect id="simpleLabel:-versionString" serif:id="simpleLabel: versionString" x="225.5" y="107" width="200" height="20" style="fill:none;stroke:#0ff;stroke-width:0.5px;"/>
<rect id="simpleLabel:-version" serif:id="simpleLabel: version" x="225.5" y="83" width="200" height="20" style="fill:none;stroke:#0ff;stroke-width:0.5px;"/>
</g>
</svg>
)about";
} // namespace zeltra
