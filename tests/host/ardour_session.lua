-- Tavik in a headless Ardour session (ardour7-lua, dummy backend). Run once
-- with TAVIK_PHASE=create and once with TAVIK_PHASE=reopen on the session
-- folder TAVIK_SESSION_DIR.
--
-- create: bounces an 80 Hz sine into one region and lays it on two stereo
--   tracks, inserts Tavik as LV2 on one and as VST3 on the other, prints the
--   host's controls, sets static values, bounces with "Range Hz" at 0 and at
--   1, then automates "Range Hz" with a ramp from 0 to 1 over the region
--   (state Play), bounces again and saves. The sine is bounced once for both
--   formats: what the generator puts out depends on how many cycles the
--   engine happened to run it before its bounce.
--   On a third track with the same sine it inserts the LV2 once more, lists
--   its presets, loads the preset TAVIK_PRESET, prints the controls and
--   bounces; then it lists the VST3's presets.
-- reopen: loads the saved session, prints the controls and the lanes, and
--   bounces the automated tracks once more.
-- upgrade: loads a session saved with 1.1.2's LV2 (a copy of
--   saved-by-1.1.2/ardour in TAVIK_SESSION_DIR, session "tavik-1.1.2"),
--   prints its Tavik's controls, lays a bounced 80 Hz sine on its track,
--   bounces Tavik and saves; run twice, the second time on what the first
--   saved.
--
-- It prints "control <format> <label> <value>", "lane <format> <points>
-- <state>", "preset <format> <label>" and "bounce <format> <name> <left
-- file> <right file>"; the calling test judges them.

local folder = assert (os.getenv ("TAVIK_SESSION_DIR"), "TAVIK_SESSION_DIR is not set")
local phase = assert (os.getenv ("TAVIK_PHASE"), "TAVIK_PHASE is not set")
local uri = assert (os.getenv ("TAVIK_LV2_URI"), "TAVIK_LV2_URI is not set")
local preset = assert (os.getenv ("TAVIK_PRESET"), "TAVIK_PRESET is not set")

local name = "tavik"
local rate = 48000
local length = 2 * rate
local formats = { "LV2", "VST3" }
local labels = { "Tavik", "Bite", "Range Hz", "Output Gain", "Bypass" }
local statics = { ["Tavik"] = 0.7, ["Bite"] = 1.0, ["Output Gain"] = 0.8, ["Bypass"] = 0.0 }

AudioEngine:set_backend ("None (Dummy)", "", "")

-- The host's control for each of the plug-in's parameters, by label. The
-- framework's VST3 wrapper adds a bypass of its own after the plug-in's
-- parameters; the first control of a label is the plug-in's.
local function controls_of (insert)
	local automatable = insert:to_insert ():to_automatable ()
	local found = {}
	for parameter in automatable:all_automatable_params ():iter () do
		local control = automatable:automation_control (parameter, false)
		if not control:isnil () then
			local label = control:desc ().label
			if found[label] == nil then found[label] = control end
		end
	end
	for _, label in ipairs (labels) do
		assert (found[label], "the host shows no control named " .. label)
	end
	return found
end

local function print_controls (format, controls)
	for _, label in ipairs (labels) do
		print (string.format ("control %s %s %.4f", format, label, controls[label]:get_value ()))
	end
end

-- Lets the engine run with the transport stopped for 96 cycles (about two
-- seconds of audio at its usual block), however long a loaded machine takes
-- for them: settings reach the plug-ins, and their filters settle to silence
-- after the last bounce.
local function settle ()
	assert (ARDOUR.LuaAPI.wait_for_process_callback (96, 60000), "the engine stopped processing")
end

local function bounce (format, track, endpoint, label)
	local region = track:bounce_range (0, length, ARDOUR.InterThreadInfo (), endpoint, true, label, false)
	assert (not region:isnil (), "the bounce " .. label .. " made no region")
	print (string.format ("bounce %s %s %s %s", format, label,
		region:source (0):to_filesource ():path (), region:source (1):to_filesource ():path ()))
	return region
end

local function new_tavik (session, format)
	if format == "LV2" then
		return ARDOUR.LuaAPI.new_plugin (session, uri, ARDOUR.PluginType.LV2, "")
	end
	return ARDOUR.LuaAPI.new_plugin (session, "Tavik", ARDOUR.PluginType.VST3, "")
end

local function track_name (format) return "Tavik " .. format end

if phase == "create" then
	local session = assert (create_session (folder, name, rate), "no session was made")
	local tracks = {}
	for _, format in ipairs (formats) do
		tracks[format] = session:new_audio_track (2, 2, nil, 1, track_name (format), ARDOUR.PresentationInfo.max_order,
		                                          ARDOUR.TrackMode.Normal, true):front ()
	end

	-- The input: an 80 Hz sine at -12 dB, bounced into a region on the first
	-- track and a copy of it on the second.
	local first = tracks[formats[1]]
	local sine = ARDOUR.LuaAPI.new_luaproc (session, "SinGen")
	assert (not sine:isnil (), "Ardour has no SinGen")
	first:add_processor_by_index (sine, 0, nil, true)
	ARDOUR.LuaAPI.set_processor_param (sine, 0, 80)
	ARDOUR.LuaAPI.set_processor_param (sine, 1, -12)
	local source = bounce ("input", first, sine, "input")
	first:remove_processor (sine, nil, true)
	for _, format in ipairs (formats) do
		local region = format == formats[1] and source or ARDOUR.RegionFactory.clone_region (source, true, false)
		tracks[format]:playlist ():add_region (region, Temporal.timepos_t (0), 1, false)
	end

	local inserts, controls = {}, {}
	for _, format in ipairs (formats) do
		inserts[format] = new_tavik (session, format)
		assert (not inserts[format]:isnil (), "Ardour did not find Tavik as " .. format)
		tracks[format]:add_processor_by_index (inserts[format], 0, nil, true)
		controls[format] = controls_of (inserts[format])
		print_controls (format, controls[format])
		for label, value in pairs (statics) do
			controls[format][label]:set_value (value, PBD.GroupControlDisposition.NoGroup)
		end
	end

	for _, range in ipairs ({ 0, 1 }) do
		for _, format in ipairs (formats) do
			controls[format]["Range Hz"]:set_value (range, PBD.GroupControlDisposition.NoGroup)
		end
		settle ()
		for _, format in ipairs (formats) do
			bounce (format, tracks[format], inserts[format], "static" .. range)
		end
	end

	for _, format in ipairs (formats) do
		local range = controls[format]["Range Hz"]
		local lane = range:alist ()
		lane:add (Temporal.timepos_t (0), 0.0, false, true)
		lane:add (Temporal.timepos_t (length), 1.0, false, true)
		range:set_automation_state (ARDOUR.AutoState.Play)
	end
	settle ()
	for _, format in ipairs (formats) do
		bounce (format, tracks[format], inserts[format], "automated")
	end

	-- A factory preset, chosen from the LV2's list as a user would. Its
	-- region plays without the short fades Ardour gives a region, so that
	-- the plug-in hears the input bounce as it is.
	local preset_track = session:new_audio_track (2, 2, nil, 1, "Tavik preset", ARDOUR.PresentationInfo.max_order,
	                                              ARDOUR.TrackMode.Normal, true):front ()
	local unfaded = ARDOUR.RegionFactory.clone_region (source, true, false)
	unfaded:to_audioregion ():set_fade_in_active (false)
	unfaded:to_audioregion ():set_fade_out_active (false)
	preset_track:playlist ():add_region (unfaded, Temporal.timepos_t (0), 1, false)
	local preset_insert = new_tavik (session, "LV2")
	preset_track:add_processor_by_index (preset_insert, 0, nil, true)
	local plugin = preset_insert:to_insert ():plugin (0)
	for record in plugin:get_info ():get_presets (false):iter () do
		print (string.format ("preset LV2 %s", record.label))
	end
	local chosen = plugin:preset_by_label (preset)
	assert (chosen, "Ardour lists no preset " .. preset)
	assert (plugin:load_preset (chosen), "Ardour did not load the preset " .. preset)
	settle ()
	print_controls ("preset", controls_of (preset_insert))
	bounce ("preset", preset_track, preset_insert, "preset")

	-- The VST3's preset files, as Ardour lists them for the VST3 insert.
	local vst3 = inserts["VST3"]:to_insert ():plugin (0)
	for record in vst3:get_info ():get_presets (false):iter () do
		print (string.format ("preset VST3 %s", record.label))
	end

	session:save_state ("", false, false, false, false, false)
	close_session ()
elseif phase == "reopen" then
	local session = assert (load_session (folder, name), "the saved session did not load")
	local tracks, inserts = {}, {}
	for _, format in ipairs (formats) do
		tracks[format] = session:route_by_name (track_name (format)):to_track ()
		inserts[format] = tracks[format]:nth_plugin (0)
		assert (not inserts[format]:isnil (), "the reopened " .. format .. " track has no plug-in")
		local controls = controls_of (inserts[format])
		print_controls (format, controls)

		local range = controls["Range Hz"]
		local state = range:automation_state () == ARDOUR.AutoState.Play and "Play" or "other"
		print (string.format ("lane %s %d %s", format, range:alist ():size (), state))
	end

	settle ()
	for _, format in ipairs (formats) do
		bounce (format, tracks[format], inserts[format], "reopened")
	end
	close_session ()
elseif phase == "upgrade" then
	local session = assert (load_session (folder, "tavik-1.1.2"), "the session of 1.1.2 did not load")
	local track = session:route_by_name ("Tavik"):to_track ()
	local insert = track:nth_plugin (0)
	assert (not insert:isnil (), "the session of 1.1.2 has no plug-in")
	print_controls ("upgraded", controls_of (insert))

	local playlist = track:playlist ()
	if playlist:region_list ():size () == 0 then
		local sine = ARDOUR.LuaAPI.new_luaproc (session, "SinGen")
		track:add_processor_by_index (sine, 0, nil, true)
		ARDOUR.LuaAPI.set_processor_param (sine, 0, 80)
		ARDOUR.LuaAPI.set_processor_param (sine, 1, -12)
		local source = bounce ("upgraded-input", track, sine, "upgraded-input")
		track:remove_processor (sine, nil, true)
		local region = ARDOUR.RegionFactory.clone_region (source, true, false)
		region:to_audioregion ():set_fade_in_active (false)
		region:to_audioregion ():set_fade_out_active (false)
		playlist:add_region (region, Temporal.timepos_t (0), 1, false)
	end
	settle ()
	bounce ("upgraded", track, insert, "upgraded")
	session:save_state ("", false, false, false, false, false)
	close_session ()
else
	error ("TAVIK_PHASE must be create, reopen or upgrade, not " .. phase)
end
