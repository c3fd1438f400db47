ardour {
	["type"]    = "dsp",
	name        = "Kalvix Bench Signal",
	category    = "Utility",
	license     = "MIT",
	author      = "KalvixLevrider",
	description = [[Deterministic test signals for the DSP-load measurement: a programme of syllable-like bursts whose level jumps by 12 dB every two seconds, or a steady side-chain chord. Both with a little noise; left and right differ.]]
}

function dsp_ioconfig ()
	return { { audio_in = 2, audio_out = 2 } }
end

function dsp_params ()
	return { { ["type"] = "input", name = "Signal", min = 0, max = 1, default = 0, integer = true } }
end

local rate = 48000
local n = 0 -- samples since the start
local seed = 12345

function dsp_init (r)
	rate = r
end

local function noise ()
	seed = (seed * 1103515245 + 12345) % 2147483648
	return seed / 1073741824 - 1
end

local function partials (t, freqs, amps, detune)
	local s = 0
	for k = 1, #freqs do
		s = s + amps[k] * math.sin (2 * math.pi * freqs[k] * detune * t)
	end
	return s
end

local progFreqs, progAmps = { 180, 360, 540, 900 }, { 0.5, 0.25, 0.15, 0.1 }
local sideFreqs, sideAmps = { 220, 277, 330, 440 }, { 0.3, 0.25, 0.2, 0.15 }

function dsp_run (ins, outs, n_samples)
	local side = CtrlPorts:array ()[1] > 0.5
	local l, r = {}, {}
	for i = 1, n_samples do
		local t = (n + i - 1) / rate
		if side then
			local g = 0.125 -- about -18 dB
			l[i] = g * (partials (t, sideFreqs, sideAmps, 1) + 0.1 * noise ())
			r[i] = g * (partials (t, sideFreqs, sideAmps, 1.003) + 0.1 * noise ())
		else
			local burst = math.sin (2 * math.pi * 3.3 * t)
			local env = burst > 0 and burst * burst or 0
			local g = (math.floor (t / 2) % 2 == 0) and 0.1 or 0.4 -- -20 dB, then 12 dB up
			l[i] = g * (env * partials (t, progFreqs, progAmps, 1) + 0.02 * noise ())
			r[i] = g * (env * partials (t, progFreqs, progAmps, 1.002) + 0.02 * noise ())
		end
	end
	n = n + n_samples
	outs[1]:set_table (l, n_samples)
	outs[2]:set_table (r, n_samples)
end
