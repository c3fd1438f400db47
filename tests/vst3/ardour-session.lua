-- Ardour session round trip: insert the plug-in on a stereo track, change a parameter,
-- roll, save, reload. Run by ardour-session.sh with ardour7-lua.
local sessionDir = os.getenv ("KALVIX_SESSION_DIR")

function say (...)
  local t = {}
  for _, v in ipairs ({...}) do t[#t + 1] = tostring (v) end
  io.stderr:write (table.concat (t, " ") .. "\n")
end

AudioEngine:set_backend ("None (Dummy)", "", "")
assert (create_session (sessionDir, "kalvix", 48000), "session not created")
local track = Session:new_audio_track (2, 2, nil, 1, "programme", ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true):front ()
local proc = ARDOUR.LuaAPI.new_plugin (Session, "KalvixLevrider", ARDOUR.PluginType.VST3, "")
assert (not proc:isnil (), "plug-in not found")
assert (track:add_processor_by_index (proc, 0, nil, true) == 0, "plug-in not added")
say ("parameters:", proc:to_insert ():plugin (0):parameter_count ())
assert (ARDOUR.LuaAPI.set_processor_param (proc, 1, 1234))
Session:goto_start ()
Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (400000)
Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (100000)
Session:save_state ("", false, false, false, false, false)
close_session ()

assert (load_session (sessionDir, "kalvix"), "session not reloaded")
for route in Session:get_routes ():iter () do
  local p = route:nth_plugin (0)
  if not p:isnil () then
    say ("reloaded:", route:name (), p:display_name (), "Ref. Attack =", ARDOUR.LuaAPI.get_processor_param (p, 1, true))
  end
end
Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (200000)
Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
close_session ()
say ("done")
