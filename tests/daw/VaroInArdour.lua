-- Drives one Ardour session with Varo on a stereo track, in Ardour's headless Lua tool (ardour7-lua)
-- on the dummy engine, and prints what Ardour sees as lines starting with "varo:". ArdourTest.cpp
-- starts it and judges those lines; this script only stops early, with an error, where going on
-- would make no sense.
--
-- Arguments: the session folder, the session name, then "index=value" for each parameter to set
-- (Ardour's parameter index, the value normalised to 0..1 as VST3 hosts see it).

local folder, name = arg[1], arg[2]
local settings = {}
for i = 3, #arg do
	local index, value = arg[i]:match ("^(%d+)=(.+)$")
	settings[#settings + 1] = { tonumber (index), tonumber (value) }
end

local function report (...)
	local words = {}
	for i, v in ipairs ({ ... }) do
		words[i] = type (v) == "number" and string.format ("%.9g", v) or tostring (v)
	end
	io.stdout:write ("varo: ", table.concat (words, " "), "\n")
	io.stdout:flush ()
end

local function check (condition, why)
	if not condition then
		error (why, 2)
	end
end

-- The track, the generator before the plug-in and Varo itself, checked in that order.
local function varoOf (track)
	check (not track:isnil (), "no track named Varo")
	check (track:nth_plugin (0):name () == "SinGen", "the first processor is " .. track:nth_plugin (0):name ())
	local varo = track:nth_plugin (1)
	check (not varo:isnil () and varo:name () == "Varo", "no Varo after the generator")
	return varo
end

local function parameters (varo)
	local plugin = varo:to_insert ():plugin (0)
	local result = {}
	local n = 0
	for j = 0, plugin:parameter_count () - 1 do
		if plugin:parameter_is_control (j) then
			if plugin:parameter_is_input (j) then
				result[#result + 1] = { index = n, label = plugin:parameter_label (j) }
			end
			n = n + 1
		end
	end
	return result
end

local function reportValues (varo, what)
	for _, p in ipairs (parameters (varo)) do
		report (what, p.index, (ARDOUR.LuaAPI.get_processor_param (varo, p.index, true)))
	end
end

-- Rolls the transport for a while and reports how far it went and the peak level after the plug-in
-- (the track's meter sits after the fader, which is at unity).
local function roll (track, seconds, what)
	local start = Session:transport_sample ()
	Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	sleep (seconds)
	report ("rolled", what, Session:transport_rolling () and 1 or 0, Session:transport_sample () - start, Session:nominal_sample_rate ())
	local meter = track:peak_meter ()
	report ("level", what, meter:meter_level (0, ARDOUR.MeterType.MeterPeak), meter:meter_level (1, ARDOUR.MeterType.MeterPeak))
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	sleep (0.2)
end

AudioEngine:set_backend ("None (Dummy)", "", "")
check (AudioEngine:current_backend_name () == "Dummy", "no dummy engine (is hide-dummy-backend 0 in the config?)")
check (create_session (folder, name, 48000) ~= nil, "could not create the session")
report ("session", Session:name (), Session:nominal_sample_rate ())

local track = Session:new_audio_track (2, 2, nil, 1, "Varo", -1, ARDOUR.TrackMode.Normal, false):front ()
check (not track:isnil (), "could not add a track")
report ("track", track:n_inputs ():n_audio (), track:n_outputs ():n_audio ())

local generator = ARDOUR.LuaAPI.new_luaproc (Session, "SinGen")
check (not generator:isnil (), "no SinGen generator")
check (track:add_processor_by_index (generator, 0, nil, true) == 0, "could not add the generator")

local plugin = ARDOUR.LuaAPI.new_plugin (Session, "Varo", ARDOUR.PluginType.VST3, "")
check (not plugin:isnil (), "Ardour knows no VST3 plug-in named Varo")
check (track:add_processor_by_index (plugin, 1, nil, true) == 0, "could not add Varo to the track")
local varo = varoOf (track)
local info = varo:to_insert ():plugin (0):get_info ()
report ("plugin", info.name, info.creator, info.category)

for _, p in ipairs (parameters (varo)) do
	local _, _, descriptor = ARDOUR.LuaAPI.plugin_automation (varo, p.index)
	report ("parameter", p.index, descriptor.normal, descriptor.lower, descriptor.upper, p.label)
end

roll (track, 2.5, "defaults")

for _, setting in ipairs (settings) do
	check (ARDOUR.LuaAPI.set_processor_param (varo, setting[1], setting[2]), "could not set parameter " .. setting[1])
end
roll (track, 1.5, "set")
reportValues (varo, "saved")

check (Session:save_state ("", false, false, false, false, false) == 0, "could not save the session")
close_session ()
check (Session == nil, "the session is still open")

check (load_session (folder, name) ~= nil, "could not load the saved session")
track = Session:route_by_name ("Varo")
varo = varoOf (track)
reportValues (varo, "reloaded")
roll (track, 2.0, "reloaded")

close_session ()
report ("done")
