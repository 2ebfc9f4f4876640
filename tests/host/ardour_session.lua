-- Tavik in a headless Ardour session (ardour7-lua, dummy backend). Run once
-- with TAVIK_PHASE=create and once with TAVIK_PHASE=reopen, for one format
-- (TAVIK_FORMAT: LV2 or VST3), on the session folder TAVIK_SESSION_DIR.
--
-- create: makes a stereo track whose region is a bounced 80 Hz sine, inserts
--   Tavik, prints the host's controls, sets static values, bounces with
--   "Range Hz" at 0 and at 1, then automates "Range Hz" with a ramp from 0
--   to 1 over the region (state Play), bounces again and saves.
-- reopen: loads the saved session, prints the controls and the lane, and
--   bounces the automated track once more.
--
-- It prints "control <label> <value>", "lane <points> <state>" and
-- "bounce <name> <left file> <right file>"; the calling test judges them.

local format = assert (os.getenv ("TAVIK_FORMAT"), "TAVIK_FORMAT is not set")
local folder = assert (os.getenv ("TAVIK_SESSION_DIR"), "TAVIK_SESSION_DIR is not set")
local phase = assert (os.getenv ("TAVIK_PHASE"), "TAVIK_PHASE is not set")
local uri = assert (os.getenv ("TAVIK_LV2_URI"), "TAVIK_LV2_URI is not set")

local name = "tavik"
local rate = 48000
local length = 2 * rate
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

local function print_controls (controls)
	for _, label in ipairs (labels) do
		print (string.format ("control %s %.4f", label, controls[label]:get_value ()))
	end
end

-- Lets the engine run with the transport stopped for 96 cycles (about two
-- seconds of audio at its usual block), however long a loaded machine takes
-- for them: settings reach the plug-in, and its filters settle to silence
-- after the last bounce.
local function settle ()
	assert (ARDOUR.LuaAPI.wait_for_process_callback (96, 60000), "the engine stopped processing")
end

local function bounce (track, endpoint, label)
	local region = track:bounce_range (0, length, ARDOUR.InterThreadInfo (), endpoint, true, label, false)
	assert (not region:isnil (), "the bounce " .. label .. " made no region")
	print (string.format ("bounce %s %s %s", label,
		region:source (0):to_filesource ():path (), region:source (1):to_filesource ():path ()))
	return region
end

local function new_tavik (session)
	if format == "LV2" then
		return ARDOUR.LuaAPI.new_plugin (session, uri, ARDOUR.PluginType.LV2, "")
	end
	return ARDOUR.LuaAPI.new_plugin (session, "Tavik", ARDOUR.PluginType.VST3, "")
end

if phase == "create" then
	local session = assert (create_session (folder, name, rate), "no session was made")
	local track = session:new_audio_track (2, 2, nil, 1, "Tavik", ARDOUR.PresentationInfo.max_order,
	                                       ARDOUR.TrackMode.Normal, true):front ()

	-- The input: an 80 Hz sine at -12 dB, bounced into a region.
	local sine = ARDOUR.LuaAPI.new_luaproc (session, "SinGen")
	assert (not sine:isnil (), "Ardour has no SinGen")
	track:add_processor_by_index (sine, 0, nil, true)
	ARDOUR.LuaAPI.set_processor_param (sine, 0, 80)
	ARDOUR.LuaAPI.set_processor_param (sine, 1, -12)
	local source = bounce (track, sine, "input")
	track:remove_processor (sine, nil, true)
	track:playlist ():add_region (source, Temporal.timepos_t (0), 1, false)

	local tavik = new_tavik (session)
	assert (not tavik:isnil (), "Ardour did not find Tavik as " .. format)
	track:add_processor_by_index (tavik, 0, nil, true)
	local controls = controls_of (tavik)
	print_controls (controls)

	for label, value in pairs (statics) do
		controls[label]:set_value (value, PBD.GroupControlDisposition.NoGroup)
	end
	for _, range in ipairs ({ 0, 1 }) do
		controls["Range Hz"]:set_value (range, PBD.GroupControlDisposition.NoGroup)
		settle ()
		bounce (track, tavik, "static" .. range)
	end

	local range = controls["Range Hz"]
	local lane = range:alist ()
	lane:add (Temporal.timepos_t (0), 0.0, false, true)
	lane:add (Temporal.timepos_t (length), 1.0, false, true)
	range:set_automation_state (ARDOUR.AutoState.Play)
	settle ()
	bounce (track, tavik, "automated")

	session:save_state ("", false, false, false, false, false)
	close_session ()
elseif phase == "reopen" then
	local session = assert (load_session (folder, name), "the saved session did not load")
	local track = session:route_by_name ("Tavik"):to_track ()
	local tavik = track:nth_plugin (0)
	assert (not tavik:isnil (), "the reopened track has no plug-in")
	local controls = controls_of (tavik)
	print_controls (controls)

	local range = controls["Range Hz"]
	local state = range:automation_state () == ARDOUR.AutoState.Play and "Play" or "other"
	print (string.format ("lane %d %s", range:alist ():size (), state))

	settle ()
	bounce (track, tavik, "reopened")
	close_session ()
else
	error ("TAVIK_PHASE must be create or reopen, not " .. phase)
end
