-- DSP load of KalvixLevrider beside Ardour's "ACE Compressor (stereo)", both with a side-chain,
-- on the same signals, measured by Ardour itself during one export. Run by dsp-load.sh.
local sessionDir = os.getenv ("KALVIX_SESSION_DIR")
local seconds = tonumber (os.getenv ("KALVIX_SECONDS") or "30")

function say (...)
  local t = {}
  for _, v in ipairs ({...}) do t[#t + 1] = tostring (v) end
  io.stdout:write (table.concat (t, " ") .. "\n")
  io.stdout:flush ()
end

AudioEngine:set_backend ("None (Dummy)", "", "")
assert (create_session (sessionDir, "dsp-load", 48000), "session not created")
local rate = Session:nominal_sample_rate ()
say ("cycle:", Session:get_block_size (), "frames at", rate, "Hz")

local order = ARDOUR.PresentationInfo.max_order

-- A bus whose generator replaces its input; it feeds the measured tracks, not the master bus.
local function source (name, signal)
  local bus = Session:new_audio_route (2, 2, nil, 1, name, ARDOUR.PresentationInfo.Flag.AudioBus, order):front ()
  local gen = ARDOUR.LuaAPI.new_luaproc (Session, "Kalvix Bench Signal")
  assert (not gen:isnil (), "signal generator not found")
  assert (bus:add_processor_by_index (gen, 0, nil, true) == 0)
  assert (ARDOUR.LuaAPI.set_processor_param (gen, 0, signal))
  bus:output ():disconnect_all (nil)
  return bus
end

local function connect (io, channel, fromRoute, fromChannel)
  assert (io:audio (channel):connect (fromRoute:output ():audio (fromChannel):name ()) == 0, "connection refused")
end

local programme = source ("programme source", 0)
local sidechain = source ("side-chain source", 1)

-- A stereo track on the programme, monitoring its input, with the plug-in and a side-chain of
-- sideChannels channels taken from the side-chain source (a mono side-chain takes both sides).
local function host (name, plugin, sideChannels)
  local track = Session:new_audio_track (2, 2, nil, 1, name, order, ARDOUR.TrackMode.Normal, true):front ()
  track:monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
  track:input ():disconnect_all (nil)
  connect (track:input (), 0, programme, 0)
  connect (track:input (), 1, programme, 1)
  assert (not plugin:isnil (), name .. ": plug-in not found")
  assert (track:add_processor_by_index (plugin, 0, nil, true) == 0, name .. ": plug-in not added")
  local insert = plugin:to_insert ()
  assert (track:add_sidechain (plugin), name .. ": no side-chain")
  local sc = insert:sidechain_input ()
  for c = 0, 1 do connect (sc, sideChannels == 2 and c or 0, sidechain, c) end
  return insert, track
end

local kalvix, kalvixTrack =
  host ("KalvixLevrider", ARDOUR.LuaAPI.new_plugin (Session, "KalvixLevrider", ARDOUR.PluginType.VST3, ""), 2)
local aceProc = ARDOUR.LuaAPI.new_plugin (Session, "urn:ardour:a-comp#stereo", ARDOUR.PluginType.LV2, "")
local ace, aceTrack = host ("ACE Compressor", aceProc, 1)
-- ACE Compressor listens to its side-chain only when told to ("Sidechain", control port 9).
assert (ARDOUR.LuaAPI.set_processor_param (aceProc, 9, 1), "ACE Compressor: side-chain not enabled")

-- One export of the session's first `seconds`, then both plug-ins' statistics.
kalvix:clear_stats ()
ace:clear_stats ()
local export = Session:simple_export ()
export:set_folder (sessionDir .. "/export")
export:set_name ("dsp-load")
export:set_range (0, seconds * rate)
assert (export:set_preset ("75969a1c-3133-4694-864b-a1fa50e43348"), "no WAV export preset")
assert (export:run_export (), "export failed")
local okK, k = kalvix:get_stats (0, 0, 0, 0)
local okA, a = ace:get_stats (0, 0, 0, 0)
assert (okK and okA, "no statistics")
-- Both tracks carried signal (their meters hold the last cycle's peak).
for _, t in ipairs ({kalvixTrack, aceTrack}) do
  local peak = t:peak_meter ():meter_level (0, ARDOUR.MeterType.MeterPeak)
  assert (peak > -60, t:name () .. " carried no signal (" .. peak .. " dB)")
end
say (string.format ("KalvixLevrider %.2f us/cycle (min %d, max %d), ACE Compressor (stereo) %.2f us/cycle (min %d, max %d)",
                    k[3], k[1], k[2], a[3], a[1], a[2]))
close_session ()
