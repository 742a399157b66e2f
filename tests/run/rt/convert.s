# Conversions between 64-bit integers and float, double and long double,
# and from floating values to unsigned integers, with the 387.  A value to
# integer truncates toward zero; an integer to a value rounds in the current
# rounding mode (to nearest by default), once: fildll is exact and the store
# to the narrower format rounds.  Results outside the integer type are
# undefined.  Float and double results come back on the 387 stack already
# rounded to their format.

	.text

# long long __fixsfdi (float), __fixdfdi (double), __fixxfdi (long double)
# unsigned int __fixunssfsi (float), __fixunsdfsi (double),
#   __fixunsxfsi (long double): below 2^32 the low word of the signed
#   conversion is the result.
	.globl	___fixsfdi
	.globl	___fixunssfsi
	.p2align 4
___fixsfdi:
___fixunssfsi:
	flds	4(%esp)
	jmp	.Lfix_signed
	.globl	___fixdfdi
	.globl	___fixunsdfsi
	.p2align 4
___fixdfdi:
___fixunsdfsi:
	fldl	4(%esp)
	jmp	.Lfix_signed
	.globl	___fixxfdi
	.globl	___fixunsxfsi
	.p2align 4
___fixxfdi:
___fixunsxfsi:
	fldt	4(%esp)
# %st(0) truncated into %edx:%eax and popped.
.Lfix_signed:
	subl	$12, %esp
	fnstcw	(%esp)
	movw	(%esp), %ax
	orw	$0x0c00, %ax		# round toward zero
	movw	%ax, 2(%esp)
	fldcw	2(%esp)
	fistpll	4(%esp)
	fldcw	(%esp)
	movl	4(%esp), %eax
	movl	8(%esp), %edx
	addl	$12, %esp
	ret

# unsigned long long __fixunssfdi (float), __fixunsdfdi (double),
#   __fixunsxfdi (long double)
	.globl	___fixunssfdi
	.p2align 4
___fixunssfdi:
	flds	4(%esp)
	jmp	.Lfix_unsigned
	.globl	___fixunsdfdi
	.p2align 4
___fixunsdfdi:
	fldl	4(%esp)
	jmp	.Lfix_unsigned
	.globl	___fixunsxfdi
	.p2align 4
___fixunsxfdi:
	fldt	4(%esp)
.Lfix_unsigned:
	fcoms	.Ltwo63
	fnstsw	%ax
	sahf
	jb	.Lfix_signed		# below 2^63, or unordered
	subl	$12, %esp		# from 2^63 to 2^64 the value has the
	fstpt	(%esp)			# exponent 63: its significand is the
	movl	(%esp), %eax		# integer
	movl	4(%esp), %edx
	addl	$12, %esp
	ret

# float __floatdisf (long long), double __floatdidf (long long),
# long double __floatdixf (long long)
	.globl	___floatdisf
	.p2align 4
___floatdisf:
	fildll	4(%esp)
	subl	$4, %esp
	fstps	(%esp)
	flds	(%esp)
	addl	$4, %esp
	ret
	.globl	___floatdidf
	.p2align 4
___floatdidf:
	fildll	4(%esp)
	subl	$8, %esp
	fstpl	(%esp)
	fldl	(%esp)
	addl	$8, %esp
	ret
	.globl	___floatdixf
	.p2align 4
___floatdixf:
	fildll	4(%esp)
	ret

	.section .rdata,"dr"
	.p2align 2
.Ltwo63:
	.long	0x5f000000		# 2^63 as a float
