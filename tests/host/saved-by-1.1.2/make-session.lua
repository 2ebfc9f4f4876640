-- Made the Ardour session in ardour/ with the LV2 of Tavik 1.1.2 (the
-- framework's LV2, built from that release), as README.md tells: a track
-- with Tavik set to Tavik 0.7, Bite 0.9, Range Hz 0.25 and Output Gain 0.8,
-- then saved. Not run by the tests.
local folder = assert (os.getenv ("TAVIK_SESSION_DIR"), "TAVIK_SESSION_DIR is not set")
local uri = "https://orvalmere.com/plugins/tavik"
local values = { ["Tavik"] = 0.7, ["Bite"] = 0.9, ["Range Hz"] = 0.25, ["Output Gain"] = 0.8 }

AudioEngine:set_backend ("None (Dummy)", "", "")
local session = assert (create_session (folder, "tavik-1.1.2", 48000), "no session was made")
local track = session:new_audio_track (2, 2, nil, 1, "Tavik", ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true):front ()
local insert = ARDOUR.LuaAPI.new_plugin (session, uri, ARDOUR.PluginType.LV2, "")
assert (not insert:isnil (), "Ardour did not find the LV2 of Tavik 1.1.2")
track:add_processor_by_index (insert, 0, nil, true)

local automatable = insert:to_insert ():to_automatable ()
for parameter in automatable:all_automatable_params ():iter () do
	local control = automatable:automation_control (parameter, false)
	if not control:isnil () and values[control:desc ().label] then
		control:set_value (values[control:desc ().label], PBD.GroupControlDisposition.NoGroup)
	end
end
assert (ARDOUR.LuaAPI.wait_for_process_callback (96, 60000), "the engine stopped processing")
session:save_state ("", false, false, false, false, false)
close_session ()
